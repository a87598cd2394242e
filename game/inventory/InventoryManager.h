#pragma once
// InventoryManager: the equipment catalogue and the list panel's slots (shop or inventory),
// buying, storage counts, the placing mode with its hologram, and the saved placement
// records of placed pieces.

#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Component.h"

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
    int layermask = 0;                       // layer mask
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

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<InventoryManager>& b);
};
