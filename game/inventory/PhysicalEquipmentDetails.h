#pragma once
// PhysicalEquipmentDetails: one equipment kind. It sits on the kind's template and so on
// every placed piece, where it also carries that piece's record number and health. Name is
// the kind's identity and the prefix of its saved keys.

#include <string>

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

#include "game/inventory/EquipmentType.h"

namespace hw {
class ParticleSystem;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace hw

class PhysicalEquipmentDetails : public hw::Component {
public:
    int equipmentIndex = 0;
    int Health = 0;
    int TotalHealth = 0;
    std::string Name;
    hw::Ref<hw::ParticleSystem> FaultParticle;
    int Consumption = 4;
    EquipmentType equipmentType = EquipmentType::Decoration;
    int Price = 0;
    int RepairingPrice = 0;
    int RequiredExperience = 0;
    hw::AssetRef<hw::Sprite> ImageSprite;
    int CurrentInStorage = 0;  // the slot holds the count

    void Fix();
    void UseTheEquipment();
    void LoadProfile();

    static void Bind(hw::TypeBuilder<PhysicalEquipmentDetails>& b);
};
