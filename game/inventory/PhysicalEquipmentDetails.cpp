#include "game/inventory/PhysicalEquipmentDetails.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"

#include "game/inventory/InventoryManager.h"

void PhysicalEquipmentDetails::Bind(hw::TypeBuilder<PhysicalEquipmentDetails>& b) {
    b.Field("equipmentIndex", &PhysicalEquipmentDetails::equipmentIndex);
    b.Field("Health", &PhysicalEquipmentDetails::Health);
    b.Field("TotalHealth", &PhysicalEquipmentDetails::TotalHealth);
    b.Field("Name", &PhysicalEquipmentDetails::Name);
    b.Field("FaultParticle", &PhysicalEquipmentDetails::FaultParticle);
    b.Field("Consumption", &PhysicalEquipmentDetails::Consumption);
    b.Field("equipmentType", &PhysicalEquipmentDetails::equipmentType);
    b.Field("Price", &PhysicalEquipmentDetails::Price);
    b.Field("RepairingPrice", &PhysicalEquipmentDetails::RepairingPrice);
    b.Field("RequiredExperience", &PhysicalEquipmentDetails::RequiredExperience);
    b.Field("ImageSprite", &PhysicalEquipmentDetails::ImageSprite);
    b.Field("CurrentInStorage", &PhysicalEquipmentDetails::CurrentInStorage);
    b.Method("Fix", &PhysicalEquipmentDetails::Fix);
    b.Method("UseTheEquipment", &PhysicalEquipmentDetails::UseTheEquipment);
    b.Method("LoadProfile", &PhysicalEquipmentDetails::LoadProfile);
    b.Singleton<InventoryManager>();
}
