/*
 * Registers the inventory's two enumerations and four component types with the engine's type
 * registry in a single call.
 */
#include "game/inventory/InventoryTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/core/RegisterEnum.h"
#include "game/inventory/EquipmentScript.h"
#include "game/inventory/EquipmentType.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryMode.h"
#include "game/inventory/ObjectPlacing.h"
#include "game/inventory/PhysicalEquipmentDetails.h"

namespace game {

void RegisterInventoryTypes() {
    // Both enumerations go in ahead of the components; PhysicalEquipmentDetails, for one, binds a
    // field of type EquipmentType.
    RegisterEnum<EquipmentType>("EquipmentType", kEquipmentTypeNames);
    RegisterEnum<InventoryMode>("InventoryMode", kInventoryModeNames);
    hw::TypeRegistry::Get<PhysicalEquipmentDetails>();
    hw::TypeRegistry::Get<EquipmentScript>();
    hw::TypeRegistry::Get<InventoryManager>();
    hw::TypeRegistry::Get<ObjectPlacing>();
}

}  // namespace game
