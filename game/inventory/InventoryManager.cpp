#include "game/inventory/InventoryManager.h"

#include "platform/core/SceneObject.h"
#include "platform/loader/Template.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/chase/GameMechanics.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/inventory/EquipmentScript.h"
#include "game/inventory/ObjectPlacing.h"
#include "game/inventory/PhysicalEquipmentDetails.h"
#include "game/player/FPSHandRotator.h"
#include "game/store/GameManager.h"

void InventoryManager::Bind(hw::TypeBuilder<InventoryManager>& b) {
    b.Field("Equipments", &InventoryManager::Equipments);
    b.Field("Inventories", &InventoryManager::Inventories);
    b.Field("EquipmentUITemplate", &InventoryManager::EquipmentUITemplate);
    b.Field("Container_Decoration", &InventoryManager::Container_Decoration).Required();
    b.Field("Container_Poster", &InventoryManager::Container_Poster).Required();
    b.Field("layermask", &InventoryManager::layermask);
    b.Field("CreatedObject", &InventoryManager::CreatedObject);
    b.Field("Panel_LocatingInfo", &InventoryManager::Panel_LocatingInfo).Required();
    b.Field("currentEquipment", &InventoryManager::currentEquipment);
    b.Field("shop", &InventoryManager::shop).Required();
    b.Field("buildParticle", &InventoryManager::buildParticle);
    b.Field("CurrentEquipmentList", &InventoryManager::CurrentEquipmentList);
    b.Field("inventoryMode", &InventoryManager::inventoryMode);
    b.Field("currentPlacingScript", &InventoryManager::currentPlacingScript);
    b.Field("HologramOffset", &InventoryManager::HologramOffset);
    b.Method("LoadAllObjects", &InventoryManager::LoadAllObjects);
    b.Method("LoadMyInventory", &InventoryManager::LoadMyInventory);
    b.Method("Buy", &InventoryManager::Buy);
    b.Method("Recover", &InventoryManager::Recover);
    b.Method("Use", &InventoryManager::Use);
    b.Method("MoveGrabbedItem", &InventoryManager::MoveGrabbedItem);
    b.Method("CancelLocating", &InventoryManager::CancelLocating);
    b.Method("LoadBuiltObjects", &InventoryManager::LoadBuiltObjects);
    b.Singleton<Hestrel::GameCanvas>();
    b.Singleton<Hestrel::AdvancedGameManager>();
    b.Singleton<Hestrel::FPSHandRotator>();
    b.Singleton<GameMechanics>();
    b.Singleton<GameManager>();
}
