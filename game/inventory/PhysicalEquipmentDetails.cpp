/*
 * Keeps a placed piece's health in step with PlayerPrefs: use lowers it, repair refills it, and
 * loading reads it back. All three share one key built from Name and equipmentIndex, so both must
 * be set before any of them runs, or another record is read or overwritten. The fault particle
 * marks a piece whose health has run out.
 */
#include "game/inventory/PhysicalEquipmentDetails.h"

#include "platform/loader/Template.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/store/PlayerPrefs.h"

#include "game/core/SaturatingMath.h"
#include "game/core/SaveKeys.h"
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

namespace {

std::string HealthKey(const PhysicalEquipmentDetails& d) {
    return game::SaveKeys::Placed(d.Name, d.equipmentIndex, game::SaveKeys::Health);
}

}  // namespace

void PhysicalEquipmentDetails::Fix() {
    Health = TotalHealth;
    hw::PlayerPrefs::SetInt(HealthKey(*this), Health);
    hw::PlayerPrefs::Save();
    // The repair is already saved here, so a missing manager or particle template costs only the
    // visual effect.
    InventoryManager* manager = InventoryManager::Instance.Get();
    if (manager && manager->buildParticle)
        hw::Instantiate(manager->buildParticle, transform()->position(), hw::Quaternion::identity());
    if (hw::ParticleSystem* fault = FaultParticle.Get()) fault->Stop();
}

void PhysicalEquipmentDetails::UseTheEquipment() {
    hw::ParticleSystem* fault = FaultParticle.Get();
    // Compares before subtracting: with Consumption 4, a Health of 4 starts the fault effect,
    // while 5 leaves 1 and does not. The isPlaying test keeps later uses from starting it again.
    if (Consumption >= Health && fault && !fault->isPlaying()) fault->Play();
    Health = game::SaturatingSub(Health, Consumption);
    hw::PlayerPrefs::SetInt(HealthKey(*this), Health);
    hw::PlayerPrefs::Save();
}

void PhysicalEquipmentDetails::LoadProfile() {
    // A piece with no saved health yet counts as undamaged and gets TotalHealth.
    Health = hw::PlayerPrefs::GetInt(HealthKey(*this), TotalHealth);
    hw::ParticleSystem* fault = FaultParticle.Get();
    if (!fault) return;
    // Matches the threshold in UseTheEquipment, so a piece that was worn out when saved shows its
    // fault again after loading.
    if (Health <= 0)
        fault->Play();
    else
        fault->Stop();
}
