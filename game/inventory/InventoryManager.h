#pragma once
// InventoryManager: the equipment catalogue and the list panel's slots (shop or inventory),
// buying, storage counts, the placing mode with its hologram, and the saved placement
// records of placed pieces.

#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"

#include "game/inventory/InventoryMode.h"

namespace hw {
class Template;
template <class T>
class TypeBuilder;
}  // namespace hw

class EquipmentScript;
class ObjectPlacing;
class PhysicalEquipmentDetails;

class InventoryManager : public hw::Component {
public:
    static inline hw::Ref<InventoryManager> Instance;

    std::vector<hw::Ref<PhysicalEquipmentDetails>> Equipments;
    std::vector<hw::Ref<EquipmentScript>> Inventories;
    hw::AssetRef<hw::Template> EquipmentUITemplate;
    hw::Ref<hw::SceneObject> Container_Decoration;
    hw::Ref<hw::SceneObject> Container_Poster;
    hw::LayerMask layermask;
    hw::Ref<hw::SceneObject> CreatedObject;  // the hologram while placing
    hw::Ref<hw::SceneObject> Panel_LocatingInfo;

private:
    hw::Ref<EquipmentScript> currentEquipment;

public:
    hw::Ref<hw::SceneObject> shop;
    hw::AssetRef<hw::Template> buildParticle;
    std::vector<hw::Ref<hw::SceneObject>> CurrentEquipmentList;
    InventoryMode inventoryMode = InventoryMode::SellerShopIsOpen;

private:
    hw::Ref<ObjectPlacing> currentPlacingScript;

public:
    float HologramOffset = 10;

    void LoadAllObjects();
    void LoadMyInventory();
    void Buy(EquipmentScript* equipment);
    void Recover(std::string name);
    void Use(EquipmentScript* equipment);
    void MyUse(hw::SceneObject* ObjectToPlace, EquipmentScript* equipment);
    void MoveGrabbedItem(PhysicalEquipmentDetails* myequipmentDetails);
    void CancelLocating();
    void SavetoSystem(hw::SceneObject* newOne, EquipmentScript* equipment);
    void RemovefromSystem(hw::Transform* oldOne, std::string name);
    void LoadBuiltObjects();
    // Makes the hologram real, as a tap on an acceptable spot does. A moved piece keeps its
    // storage count and trades its old record for a new one.
    void ConfirmLocating();
    // The on-screen place button: confirms only where a tap would (the hologram is green).
    void Click_PlaceProduct();
    // Every placed piece wears by one use; a scene's events decide when (a night's sleep).
    void WearPlacedEquipment();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Why a catalogue cannot be saved safely (empty, a name ending in a digit, named like a
    // fixed key, twice the same name), or "" when it can.
    static std::string CatalogueFault(const std::vector<hw::Ref<PhysicalEquipmentDetails>>& list);

    static void Bind(hw::TypeBuilder<InventoryManager>& b);

private:
    struct Pose {
        hw::Vector3 position;
        hw::Quaternion rotation;
        int layer = 0;
    };
    bool moving_ = false;  // the hologram is a placed piece being moved
    float posterRoll_ = 0;  // degrees the wheel has turned a poster about its facing
    Pose moveFrom_;

    EquipmentScript* SlotOf(const std::string& name) const;
    void BeginLocating(hw::SceneObject* original, EquipmentScript* equipment);
    void ShowPlaceButton(bool shown);
};
