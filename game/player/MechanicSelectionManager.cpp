/*
 * Lets the player pick a tool from a panel that takes over movement, view and pointer while it is
 * open. Click_Select_Mechanic switches the hand, then either toggles the panel shut or, for
 * building, puts the inventory in its place. The toggle chooses between opening and closing by
 * AdvancedGameManager's CurrentMode, not by whether the panel is visible, so code that changes
 * that mode also changes what the next toggle does.
 */
#include "game/player/MechanicSelectionManager.h"

#include "platform/input/Cursor.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Outline.h"

#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"

namespace {

void Show(const hw::Ref<hw::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void OutlineOff(const hw::Ref<hw::SceneObject>& button) {
    if (!button) return;
    if (auto* outline = button->GetComponent<hw::Outline>()) outline->SetEnabled(false);
}

void SetCamera(bool on) {
    if (Hestrel::CameraScript::Instance) Hestrel::CameraScript::Instance->SetEnabled(on);
}

}  // namespace

void MechanicSelectionManager::Awake() { Instance = this; }

// Without an argument, InMechanicSelecting closes the panel and returns to Free, while any other
// mode opens it. With true, a panel that is showing is closed and CurrentMode is left as it was;
// with false, only the outlines are cleared.
void MechanicSelectionManager::Toogle_Panel_MechanicSelection(std::optional<bool> Forceclose) {
    // A scene without tools (the window walk) leaves Tab alone rather than freeze the player.
    if (!Panel_MechanicSelection) return;
    auto* game = Hestrel::AdvancedGameManager::Instance.Get();
    // Reverses the opening steps and also hides the inventory, which choice 2 can have put in the
    // panel's place. Setting the mode is left to the branch that calls it.
    auto close = [this] {
        Show(Panel_MechanicSelection, false);
        Show(Hestrel::GameCanvas::Instance->Panel_Inventory, false);
        Hestrel::HeroPlayerScript::Instance->ActivatePlayer();
        SetCamera(true);
        hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
        hw::Cursor::SetVisible(false);
    };
    if (Forceclose.has_value()) {
        if (*Forceclose && Panel_MechanicSelection && Panel_MechanicSelection->activeSelf()) close();
    } else if (game->CurrentMode == Hestrel::Mode::InMechanicSelecting) {
        close();
        game->CurrentMode = Hestrel::Mode::Free;
    } else {
        InventoryManager::Instance->CancelLocating();
        Show(Panel_MechanicSelection, true);
        Hestrel::HeroPlayerScript::Instance->DeactivatePlayer();
        game->CurrentMode = Hestrel::Mode::InMechanicSelecting;
        SetCamera(false);
        hw::Cursor::SetLockState(hw::CursorLockMode::Confined);
        hw::Cursor::SetVisible(true);
    }
    // Reached on opening as well as closing, so no button keeps its outline from an earlier
    // showing.
    OutlineOff(Button_Free);
    OutlineOff(Button_Build);
    OutlineOff(Button_Fix);
    OutlineOff(Button_Clean);
}

// The plain toggle closes only in InMechanicSelecting, so choices 1, 3 and 4 rely on that mode
// being current; in another mode they would open the panel. Other numbers do nothing.
void MechanicSelectionManager::Click_Select_Mechanic(int i) {
    Hestrel::FPSHandRotator* hands = Hestrel::FPSHandRotator::Instance.Get();
    switch (i) {
        case 1:
            hands->Switch_Hand(Hestrel::Hand_Type::Free);
            Toogle_Panel_MechanicSelection();
            break;
        case 2:
            // The player stays still until the inventory is left or a piece is taken.
            hands->Switch_Hand(Hestrel::Hand_Type::Build);
            // Hidden directly, because the toggle's close would reactivate the player and lock the
            // pointer.
            Show(Panel_MechanicSelection, false);
            Hestrel::GameCanvas::Instance->Show_Inventory();
            break;
        case 3:
            hands->Switch_Hand(Hestrel::Hand_Type::Repair);
            Toogle_Panel_MechanicSelection();
            break;
        case 4:
            hands->Switch_Hand(Hestrel::Hand_Type::Clean);
            Toogle_Panel_MechanicSelection();
            break;
        default: break;
    }
}

void MechanicSelectionManager::Bind(hw::TypeBuilder<MechanicSelectionManager>& b) {
    b.Field("Panel_MechanicSelection", &MechanicSelectionManager::Panel_MechanicSelection);
    b.Field("Button_Free", &MechanicSelectionManager::Button_Free);
    b.Field("Button_Build", &MechanicSelectionManager::Button_Build);
    b.Field("Button_Fix", &MechanicSelectionManager::Button_Fix);
    b.Field("Button_Clean", &MechanicSelectionManager::Button_Clean);
    b.Method("Click_Select_Mechanic", &MechanicSelectionManager::Click_Select_Mechanic);
    b.Singleton<Hestrel::GameCanvas>();
    b.Singleton<Hestrel::HeroPlayerScript>();
    b.Singleton<Hestrel::CameraScript>();
    b.Singleton<Hestrel::AdvancedGameManager>();
    b.Singleton<InventoryManager>();
    b.Singleton<Hestrel::FPSHandRotator>();
}
