#pragma once
// GameCanvas: the gameplay HUD. It owns every panel of play (HUD, pause, settings, the
// equipment list, note reader, game over, map), the prompt line and key hints, the warning
// banner, the money pop-up, the blood overlay and the health and stamina bars, and handles
// Escape, Tab, P, the interacting key and M each frame (one of them per frame, in that
// order; Escape, Tab and P are ignored once game over has begun).
//
// Beyond the kit: in free play Escape and P open the pause menu (P closes it again), and
// holding Left Alt frees the pointer and holds the view, so a mouse can press the
// on-screen buttons; letting go locks it again unless a panel it opened needs it.
//
// Timings, in game time: a banner closes 2 s after the latest one; a hint shows 0.25 s after
// it is asked for and the prompt is emptied 3 s later, whatever it then holds; the blood
// overlay hides after 1 s; a note opens 0.25 s after it is asked for; the game-over panel
// comes 4 s after health runs out, with the time scale then at 0.
//
// Collaborators are reached through their singleton slots; an empty slot skips its step.

#include <string>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"

namespace hw {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class NoteScript;

namespace Hestrel {

class ItemScript;

class GameCanvas : public hw::Component {
public:
    static inline hw::Ref<GameCanvas> Instance;

    hw::Ref<hw::SceneObject> Panel_WarningPanel;
    hw::LayerMask layerMaskForInteract;
    hw::Ref<hw::SceneObject> Panel_GameUI;
    hw::Ref<hw::SceneObject> Panel_Pause;
    hw::Ref<hw::SceneObject> Panel_Settings;
    hw::Ref<hw::SceneObject> Panel_Inventory;
    hw::Ref<hw::SceneObject> Panel_Note;
    hw::Ref<hw::SceneObject> Panel_Note_Text;
    hw::Ref<hw::SceneObject> Panel_GameOver;
    hw::Ref<hw::Image> Image_Sprite_Blood;
    hw::Ref<hw::Image> Image_Health;
    hw::Ref<hw::Image> Image_Stamina;
    hw::Ref<hw::Text> Text_Info;  // its parent object is the prompt box
    hw::Ref<hw::SceneObject> LastClickedArea;
    hw::Ref<NoteScript> CurrentNote;

private:
    bool isGameOver = false;

public:
    bool isPaused = false;
    hw::Ref<hw::SceneObject> Crosshair;
    hw::Ref<hw::Text> Text_Money;
    hw::Ref<hw::Text> Text_Experience;
    hw::Ref<hw::Text> Text_RepairGrabHint;
    hw::Ref<hw::SceneObject> MapPanel;  // none in a scene without a map: M does nothing there
    hw::Ref<hw::SceneObject> MapPanelCamera;
    hw::Ref<hw::SceneObject> Panel_SpendGetNotification;
    hw::Ref<hw::Text> Text_SpendGetNotification;

private:
    hw::RoutineHandle i;  // the banner-closing routine
    hw::RoutineHandle noteOpening;  // a note's reader still to open

public:
    hw::Color color_positive;
    hw::Color color_negative;

    void UpdateStatus();
    void UpdateHealth();
    void UpdateStamina();
    void Show_Warning(ItemScript* item, std::string message);
    void Hide_Warning();
    void Show_WarningShort(std::string message);
    void ShowHint(std::string text);
    void Show_GrabbingHint();
    void Show_RepareHint();
    void Hide_GrabbingHint();
    void Hide_RepareHint();
    void Show_Warning_Not(std::string textID, bool isPositive);
    void Hide_Warning_Not();
    void Show_SpendGet(int amount);
    void Show_Blood_Effect();
    void Blink();
    void Show_GameUI();
    void Hide_GameUI();
    void Show_Inventory();
    void Hide_Inventory();
    void Show_Panel_SellerShop();
    void Hide_Panel_SellerShop();
    void Show_Note(std::string text);
    void Hide_Note();
    void Click_ShowNote();
    void Click_Pause();
    void Click_Continue();
    void Click_Settings();
    void Click_Close_Settings();
    void Click_BacktoMenu();
    void Click_Restart();
    void Show_GameOverPanel();
    // The play is over for good (a won chase behind its panel): from now on no pause, tool
    // panel, map or pointer key opens anything under it.
    void EndPlay();
    // Opens the note reader 0.25 s later; notes start it on the HUD directly.
    hw::Routine ShowNoteNow(std::string text);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<GameCanvas>& b);

private:
    // The canvas in the Instance slot, which the hint and banner routines act on; this one
    // while the slot is empty.
    GameCanvas& Current();
    // The UI text on Panel_Note_Text.
    hw::Text* NoteText() const;
    void ShowWarningPanel(std::string text, bool isPositive);
    hw::Routine ShowHintInTime(std::string text);
    hw::Routine CloseWarningNot();
    hw::Routine HideEffect();
    hw::Routine WaitAndShowGameOver(float time);
    // Playing, with nothing open that Escape would close or that holds the player.
    bool InFreePlay() const;
    void FollowPointerKey();

    bool pointerFreedByKey_ = false;
    bool playerHeldBack_ = false;  // at the end of the last frame: the fly-over still runs
};

}  // namespace Hestrel
