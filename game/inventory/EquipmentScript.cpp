/*
 * Draws one slot of the equipment list and passes its click to InventoryManager, whose
 * inventoryMode decides both what is drawn and what the click does. The number owned is kept in
 * PlayerPrefs under the kind's storage key; CurrentInStorage is a working copy that Refresh
 * reloads through Activate before it fills the texts. Without an EquipmentDetail there is no key
 * and nothing to draw, so the methods that need one return early.
 */
#include "game/inventory/EquipmentScript.h"

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/core/SaturatingMath.h"
#include "game/core/SaveKeys.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/PhysicalEquipmentDetails.h"

void EquipmentScript::Bind(hw::TypeBuilder<EquipmentScript>& b) {
    b.Field("EquipmentDetail", &EquipmentScript::EquipmentDetail);
    b.Field("ImageSpriteInventory", &EquipmentScript::ImageSpriteInventory);
    b.Field("ImageSpriteCoin", &EquipmentScript::ImageSpriteCoin);
    b.Field("Text_Money", &EquipmentScript::Text_Money).Required();
    b.Field("Text_Experience", &EquipmentScript::Text_Experience).Required();
    b.Field("Image", &EquipmentScript::Image).Required();
    b.Field("Text_Name", &EquipmentScript::Text_Name).Required();
    b.Field("Image_Money", &EquipmentScript::Image_Money).Required();
    b.Field("Image_Experience", &EquipmentScript::Image_Experience).Required();
    b.Field("CurrentInStorage", &EquipmentScript::CurrentInStorage);
    b.Method("Interact", &EquipmentScript::Interact);
    b.Method("AssignDetails", &EquipmentScript::AssignDetails);
    b.Method("Activate", &EquipmentScript::Activate);
    b.Method("DecreaseItFromInventory", &EquipmentScript::DecreaseItFromInventory);
    b.Singleton<InventoryManager>();
}

namespace {

// With no manager this is false, so Refresh falls back to the shop view.
bool InInventoryMode() {
    InventoryManager* manager = InventoryManager::Instance.Get();
    return manager && manager->inventoryMode == InventoryMode::PlayerInventoryIsOpen;
}

}  // namespace

void EquipmentScript::Interact() {
    InventoryManager* manager = InventoryManager::Instance.Get();
    if (!manager) {
        hw::Debug::LogError("EquipmentScript: no InventoryManager in the scene");
        return;
    }
    if (manager->inventoryMode == InventoryMode::PlayerInventoryIsOpen)
        manager->Use(this);
    else
        manager->Buy(this);
}

void EquipmentScript::AssignDetails(PhysicalEquipmentDetails* details) {
    EquipmentDetail = details;
    Refresh();
}

void EquipmentScript::Activate() {
    PhysicalEquipmentDetails* details = EquipmentDetail.Get();
    if (!details) return;
    CurrentInStorage = hw::PlayerPrefs::GetInt(game::SaveKeys::Storage(details->Name), 0);
    // This only switches the slot on; hiding an empty one is left to Refresh, because the shop
    // also shows kinds the player owns none of.
    if (CurrentInStorage > 0) gameObject()->SetActive(true);
}

void EquipmentScript::DecreaseItFromInventory() {
    PhysicalEquipmentDetails* details = EquipmentDetail.Get();
    if (!details) return;
    // The lowered count is written at once, so the next Activate reads the same number back: from
    // 3, both the slot and the save hold 2.
    CurrentInStorage = game::SaturatingSub(CurrentInStorage, 1);
    hw::PlayerPrefs::SetInt(game::SaveKeys::Storage(details->Name), CurrentInStorage);
    hw::PlayerPrefs::Save();
}

void EquipmentScript::OnEnable() { Refresh(); }

// Reuses the price text for the count, so three owned reads "You have 3". Refresh puts the coin
// sprite and the experience image back when the shop view returns.
void EquipmentScript::FillInventoryView() {
    PhysicalEquipmentDetails* details = EquipmentDetail.Get();
    if (!details) return;
    if (hw::Text* t = Text_Money.Get()) t->text = "You have " + std::to_string(CurrentInStorage);
    if (hw::Text* t = Text_Name.Get()) t->text = details->Name;
    if (hw::Text* t = Text_Experience.Get()) t->text = "";
    if (hw::Image* i = Image_Money.Get()) i->sprite = ImageSpriteInventory;
    if (hw::Image* i = Image_Experience.Get()) i->gameObject()->SetActive(false);
}

void EquipmentScript::ShowIcon() {
    PhysicalEquipmentDetails* details = EquipmentDetail.Get();
    if (!details) return;
    if (hw::Image* i = Image.Get()) i->sprite = details->ImageSprite;
}

void EquipmentScript::Refresh() {
    PhysicalEquipmentDetails* details = EquipmentDetail.Get();
    if (!details) return;
    // This must come before the mode check, which tests the count it reloads.
    Activate();
    if (InInventoryMode()) {
        if (CurrentInStorage > 0) {
            gameObject()->SetActive(true);
            FillInventoryView();
        } else {
            gameObject()->SetActive(false);
        }
    } else {
        if (hw::Text* t = Text_Money.Get()) t->text = std::to_string(details->Price);
        if (hw::Text* t = Text_Name.Get()) t->text = details->Name;
        if (hw::Image* i = Image_Money.Get()) i->sprite = ImageSpriteCoin;
        if (hw::Text* t = Text_Experience.Get())
            t->text = std::to_string(details->RequiredExperience);
        if (hw::Image* i = Image_Experience.Get()) i->gameObject()->SetActive(true);
        // The shop lists a kind even with none in storage, so a slot hidden by inventory mode
        // comes back here.
        gameObject()->SetActive(true);
    }
    ShowIcon();
}
