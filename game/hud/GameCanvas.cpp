/*
 * Turns key presses, button clicks and calls from the game into changes of panels, cursor, player
 * control and time scale. What is open is spread over AdvancedGameManager's CurrentMode, isPaused,
 * isGameOver and the panels' own active flags; InFreePlay combines them into the test for opening
 * something new. The pause menu, seller's list and map take controls away on opening and hand them
 * back on closing, so both sides have to be changed together. Hints, banners, the note reader and
 * the game-over panel run as routines that wait in game time, so a time scale of 0 holds them up.
 */
#include "game/hud/GameCanvas.h"

#include <optional>
#include <typeinfo>

#include "platform/animation/Animation.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/TypeInfo.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/core/AdvancedGameManager.h"
#include "game/hud/AudioManager.h"
#include "game/hud/NoteScript.h"
#include "game/hud/SpeechManager.h"
#include "game/interaction/InteractionType.h"
#include "game/interaction/ItemScript.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/player/MechanicSelectionManager.h"
#include "game/scenes/TimelineManager.h"
#include "game/store/GameManager.h"

namespace Hestrel {

namespace {

// A locked cursor sits hidden at the screen centre; a free one is confined and visible.
void LockCursor() {
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    hw::Cursor::SetVisible(false);
}

void FreeCursor() {
    hw::Cursor::SetLockState(hw::CursorLockMode::Confined);
    hw::Cursor::SetVisible(true);
}

// Takes an empty reference as nothing to do, which lets callers pass panels a scene may lack, such
// as MapPanel.
void SetActive(const hw::Ref<hw::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

bool IsShown(const hw::Ref<hw::SceneObject>& object) {
    return object && object->activeSelf();
}

void EnableCameraLook(bool enabled) {
    if (CameraScript* look = CameraScript::Instance.Get()) look->SetEnabled(enabled);
}

void EnableMovement(bool enabled) {
    if (FirstPersonController* fpc = FirstPersonController::Instance.Get())
        fpc->SetEnabled(enabled);
}

// A list opening over a line of speech would be covered by it (the speech box sits over
// the lower rows): the line is over once the list shows.
void CloseSpeech() {
    if (SpeechManager* speech = SpeechManager::instance.Get()) speech->Hide_Speach();
}

// Update picks what Escape does from this mode, so a panel with its own mode has to set it on
// opening and return it to Free on closing; otherwise Escape acts on the wrong panel.
void SetMode(Mode mode) {
    if (AdvancedGameManager* manager = AdvancedGameManager::Instance.Get())
        manager->CurrentMode = mode;
}

// The prompt names the verb exactly as the enumeration registers it.
std::string InteractionName(InteractionType type) {
    // An unregistered type still gives a prompt: value 7 without a name logs an error and returns
    // "7", which Show_Warning turns into "Tap to 7".
    int value = static_cast<int>(type);
    if (const hw::EnumInfo* info = hw::FindEnumInfo(typeid(InteractionType)))
        if (const std::string* name = info->NameOf(value)) return *name;
    hw::Debug::LogError("no registered name for interaction type " + std::to_string(value));
    return std::to_string(value);
}

// action brings its own leading space, since nothing is put between it and the key name.
std::string KeyHint(hw::KeyCode key, const char* action) {
    return std::string(hw::KeyCodeName(key)) + action;
}

}  // namespace

// The latest canvas to awake takes the slot, without a check for an earlier one.
void GameCanvas::Awake() {
    Instance = this;
}

void GameCanvas::Start() {
    UpdateStatus();
    Hide_GrabbingHint();
}

void GameCanvas::Update() {
    AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
    if (hw::Input::GetKeyDown(hw::KeyCode::Escape) && !isGameOver) {
        // Without a manager the mode counts as Free, so Escape can still close the map or pause.
        switch (manager ? manager->CurrentMode : Mode::Free) {
            case Mode::InInventoryLocating:
                if (InventoryManager* inventory = InventoryManager::Instance.Get())
                    inventory->CancelLocating();
                break;
            case Mode::InMechanicSelecting:
                if (MechanicSelectionManager* tools = MechanicSelectionManager::Instance.Get())
                    tools->Toogle_Panel_MechanicSelection(std::nullopt);
                break;
            case Mode::ReadingNote: Hide_Note(); break;
            case Mode::InSellerList: Hide_Panel_SellerShop(); break;
            case Mode::Free:
                // The map is tested before the pause state, so one press closes one thing: with
                // the map up, Escape only puts it away.
                if (IsShown(MapPanel)) {
                    // Unlike M, Escape leaves the cursor free.
                    SetActive(MapPanel, false);
                    SetActive(MapPanelCamera, false);
                    hw::RenderSettings::SetFog(true);
                    if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get())
                        hero->ActivatePlayer();
                    EnableCameraLook(true);
                } else if (isPaused) {
                    // isPaused stays set while the settings panel is up, so Escape there returns
                    // straight to play, not to the pause menu.
                    Click_Continue();
                } else if (InFreePlay()) {
                    // A desktop player has no other way to the pause menu.
                    Click_Pause();
                }
                break;
        }
    } else if (hw::Input::GetKeyDown(hw::KeyCode::Tab) && !isGameOver) {
        if (MechanicSelectionManager* tools = MechanicSelectionManager::Instance.Get())
            tools->Toogle_Panel_MechanicSelection(std::nullopt);
    } else if (hw::Input::GetKeyDown(hw::KeyCode::P) && !isGameOver &&
               (manager ? manager->CurrentMode : Mode::Free) == Mode::Free) {
        if (IsShown(Panel_Pause) || IsShown(Panel_Settings))
            Click_Continue();
        else if (InFreePlay())
            Click_Pause();
    } else if (manager && hw::Input::GetKeyUp(manager->InteractingKey) && IsShown(Panel_Note)) {
        // Only a reader already on screen reacts to this key; one still waiting to open is not
        // cancelled here.
        Hide_Note();
    } else if (hw::Input::GetKeyUp(hw::KeyCode::M) && MapPanel) {
        // A scene without a map (the window walk) leaves M alone rather than freeze the player.
        HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
        // Whatever opening changes (cursor, map camera, fog, player, view) has to be undone below
        // and, except for the cursor, in the Escape branch above, so a step added here belongs in
        // both.
        if (!IsShown(MapPanel)) {
            SetActive(MapPanel, true);
            FreeCursor();
            SetActive(MapPanelCamera, true);
            hw::RenderSettings::SetFog(false);
            if (hero) hero->DeactivatePlayer();
            EnableCameraLook(false);
        } else {
            SetActive(MapPanel, false);
            SetActive(MapPanelCamera, false);
            LockCursor();
            hw::RenderSettings::SetFog(true);
            if (hero) hero->ActivatePlayer();
            EnableCameraLook(true);
        }
    }
    // Runs after the keys above: if Alt is let go in the frame Escape opens the pause menu,
    // InFreePlay already sees isPaused and the pointer stays free.
    FollowPointerKey();
    // Set last, so that InFreePlay in this frame judges by the state the previous frame ended
    // with.
    playerHeldBack_ = TimelineManager::Instance.Get() != nullptr;
}

bool GameCanvas::InFreePlay() const {
    AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
    if (manager && manager->CurrentMode != Mode::Free) return false;
    // isPaused also covers the seller's list, which sets it without stopping time.
    if (isGameOver || isPaused || IsShown(MapPanel)) return false;
    // Until the fly-over has handed the player over, a key press only skips it: the frame
    // it is skipped in still counts as the fly-over's.
    if (playerHeldBack_) return false;
    // The computer's screen holds the pointer and the player itself.
    GameManager* cash = GameManager::Instance.Get();
    return !(cash && cash->IsPanelActive);
}

void GameCanvas::FollowPointerKey() {
    // The press must find the cursor locked. If it is already free, for example after Escape
    // closed the map, the key does not take it over, and letting go does not lock it.
    if (hw::Input::GetKeyDown(hw::KeyCode::LeftAlt) && !pointerFreedByKey_ && InFreePlay() &&
        hw::Cursor::lockState() == hw::CursorLockMode::Locked) {
        // A mouse player reaches the on-screen buttons with the pointer, the view held still.
        pointerFreedByKey_ = true;
        FreeCursor();
        EnableCameraLook(false);
    } else if (pointerFreedByKey_ && !hw::Input::GetKey(hw::KeyCode::LeftAlt)) {
        // Cleared whether or not the lock comes back, so a release is handled once; after that the
        // closer of the open panel decides about the cursor.
        pointerFreedByKey_ = false;
        // Whatever the freed pointer opened (the pause menu, the map) keeps it free.
        if (InFreePlay()) {
            LockCursor();
            EnableCameraLook(true);
        }
    }
}

// UpdatePlayerValues runs before the read, so the counters show playerValues as that call leaves
// them. Start calls this once and Update does not, so code that changes money or experience has to
// call it again.
void GameCanvas::UpdateStatus() {
    AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
    if (!manager) return;
    manager->UpdatePlayerValues();
    if (Text_Money) Text_Money->text = std::to_string(manager->playerValues.Money);
    if (Text_Experience) Text_Experience->text = std::to_string(manager->playerValues.Experience);
}

// The fill is the share of TotalHealth left, worked out on a call and not per frame, so whoever
// changes Health has to ask for it. TotalHealth is the divisor and must not be 0. UpdateStamina
// follows the same rules.
void GameCanvas::UpdateHealth() {
    HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    if (hero && Image_Health) Image_Health->SetFillAmount(hero->Health / hero->TotalHealth);
}

void GameCanvas::UpdateStamina() {
    HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    if (hero && Image_Stamina) Image_Stamina->SetFillAmount(hero->Stamina / hero->TotalStamina);
}

// A given message wins, and item may then be null. With an empty message the prompt is built from
// the item's interaction type; type None leaves the text empty, so the call blanks the line.
void GameCanvas::Show_Warning(ItemScript* item, std::string message) {
    std::string text = std::move(message);
    if (text.empty()) {
        if (!item) {
            hw::Debug::LogError("GameCanvas::Show_Warning: no item and no message to show");
            return;
        }
        if (item->interactionType != InteractionType::None) {
            text = "Tap to " + InteractionName(item->interactionType);
            // Only a prompt built from an item switches the box on; a message passed in is written
            // without touching the box.
            if (Text_Info)
                if (hw::Transform* box = Text_Info->transform()->parent())
                    box->gameObject()->SetActive(true);
        }
    }
    hw::Debug::Log("Showing Text");
    if (Text_Info) Text_Info->text = text;
}

void GameCanvas::Hide_Warning() {
    if (Text_Info) Text_Info->text.clear();
}

void GameCanvas::Show_WarningShort(std::string message) {
    if (Text_Info) Text_Info->text = std::move(message);
}

// Each call starts its own routine and none is cancelled, so an earlier hint can end a later one:
// asked for at 0 s and 2 s, they show at 0.25 s and 2.25 s, and the first routine empties the line
// at 3.25 s.
void GameCanvas::ShowHint(std::string text) {
    StartRoutine(ShowHintInTime(std::move(text)));
}

// The grab and repair hints share one label, so the later one replaces the other. The key is read
// at the call; a hint already up does not follow a new binding.
void GameCanvas::Show_GrabbingHint() {
    AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
    if (!manager || !Text_RepairGrabHint) return;
    Text_RepairGrabHint->text = KeyHint(manager->GrabbingKey, " TO GRAB");
    Text_RepairGrabHint->gameObject()->SetActive(true);
}

void GameCanvas::Show_RepareHint() {
    AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
    if (!manager || !Text_RepairGrabHint) return;
    Text_RepairGrabHint->text = KeyHint(manager->RepairingKey, " TO REPAIR");
    Text_RepairGrabHint->gameObject()->SetActive(true);
}

void GameCanvas::Hide_GrabbingHint() {
    if (Text_RepairGrabHint) Text_RepairGrabHint->gameObject()->SetActive(false);
}

// Because the label is shared, this also hides a grab hint that is showing.
void GameCanvas::Hide_RepareHint() {
    Hide_GrabbingHint();
}

void GameCanvas::Show_Warning_Not(std::string textID, bool isPositive) {
    ShowWarningPanel(std::move(textID), isPositive);
}

void GameCanvas::Hide_Warning_Not() {
    if (!Panel_WarningPanel) return;
    if (hw::Text* text = Panel_WarningPanel->GetComponentInChildren<hw::Text>(true))
        text->text.clear();
    Panel_WarningPanel->SetActive(false);
}

void GameCanvas::ShowWarningPanel(std::string text, bool isPositive) {
    if (!Panel_WarningPanel) return;
    // Off and on again, so the banner's on-show animation restarts over a banner already up.
    Panel_WarningPanel->SetActive(false);
    Panel_WarningPanel->SetActive(true);
    if (hw::Text* label = Panel_WarningPanel->GetComponentInChildren<hw::Text>())
        label->text = std::move(text);
    if (hw::Image* background = Panel_WarningPanel->GetComponent<hw::Image>())
        background->color = isPositive ? color_positive : color_negative;
    // Ends the previous banner's timer, which would otherwise cut this one short: with banners at
    // 0 s and 1.5 s the panel closes at 3.5 s, not at 2 s.
    if (i) StopRoutine(i);
    i = StartRoutine(CloseWarningNot());
}

void GameCanvas::Show_SpendGet(int amount) {
    hw::Animation* pop = Panel_SpendGetNotification
                             ? Panel_SpendGetNotification->GetComponent<hw::Animation>()
                             : nullptr;
    // An amount of 0 leaves text, colour and panel as they were, yet the animation below still
    // plays. 50 shows as "+50" in green; -30 is negated to 30 and shows as "-30" in red.
    if (amount != 0 && Text_SpendGetNotification) {
        if (amount > 0) {
            Text_SpendGetNotification->color = hw::Color(0, 1, 0, 1);
            Text_SpendGetNotification->text = "+" + std::to_string(amount);
        } else {
            // Widened: the magnitude of INT_MIN does not fit an int.
            Text_SpendGetNotification->color = hw::Color(1, 0, 0, 1);
            Text_SpendGetNotification->text = "-" + std::to_string(-static_cast<long long>(amount));
        }
        SetActive(Panel_SpendGetNotification, true);
    }
    if (pop) pop->Play();
}

void GameCanvas::Show_Blood_Effect() {
    if (!Image_Sprite_Blood) return;
    // The overlay goes on before its clip starts, and HideEffect takes it off on a timer of its
    // own, not when the clip ends.
    Image_Sprite_Blood->gameObject()->SetActive(true);
    if (hw::Animation* clip = Image_Sprite_Blood->gameObject()->GetComponent<hw::Animation>())
        clip->Play("BloodEffect");
    StartRoutine(HideEffect());
}

void GameCanvas::Blink() {}

void GameCanvas::Show_GameUI() {
    SetActive(Panel_GameUI, true);
}

void GameCanvas::Hide_GameUI() {
    SetActive(Panel_GameUI, false);
}

// The seller's list opens this same panel; the load call decides its contents, LoadMyInventory
// here and LoadAllObjects there. Unlike there, mode, cursor and player control stay as they are.
void GameCanvas::Show_Inventory() {
    CloseSpeech();
    SetActive(Panel_Inventory, true);
    if (InventoryManager* inventory = InventoryManager::Instance.Get())
        inventory->LoadMyInventory();
}

void GameCanvas::Hide_Inventory() {
    SetActive(Panel_Inventory, false);
}

void GameCanvas::Show_Panel_SellerShop() {
    CloseSpeech();
    SetActive(Panel_Inventory, true);
    // This mode makes Escape call Hide_Panel_SellerShop and keeps P from acting, since P needs
    // Mode::Free.
    SetMode(Mode::InSellerList);
    EnableMovement(false);
    if (InventoryManager* inventory = InventoryManager::Instance.Get()) inventory->LoadAllObjects();
    isPaused = true;  // the time scale is left running
    FreeCursor();
    EnableCameraLook(false);
}

void GameCanvas::Hide_Panel_SellerShop() {
    SetActive(Panel_Inventory, false);
    SetMode(Mode::Free);
    EnableMovement(true);
    if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->ActivatePlayer();
    EnableCameraLook(true);
    isPaused = false;
    LockCursor();
}

// A note asked for while another is waiting replaces it, so only the latest text opens, 0.25 s
// after its own request.
void GameCanvas::Show_Note(std::string text) {
    if (noteOpening) StopRoutine(noteOpening);
    noteOpening = StartRoutine(ShowNoteNow(std::move(text)));
}

void GameCanvas::Hide_Note() {
    // Put away before its reader opened: it must not open afterwards, over play, with the
    // note already gone and nothing left to close it.
    if (noteOpening) StopRoutine(noteOpening);
    noteOpening = {};
    SetMode(Mode::Free);
    SetActive(Panel_GameUI, true);
    if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->ActivatePlayerInputs();
    // The reader is put away only through a set CurrentNote, so whoever opens it has to fill that
    // field; the mode, HUD, inputs and closing sound are handled either way.
    if (NoteScript* note = CurrentNote.Get()) {
        note->Unread();
        SetActive(Panel_Note, false);
        if (hw::Text* text = NoteText()) text->text.clear();
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play_Item_Close();
}

// Does at once what ShowNoteNow does to the HUD and the player after its delay, without opening
// the reader itself.
void GameCanvas::Click_ShowNote() {
    SetActive(Panel_GameUI, false);
    if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->DeactivatePlayer();
}

void GameCanvas::Click_Pause() {
    FreeCursor();
    if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->DeactivatePlayer();
    EnableCameraLook(false);
    // Stopping time also holds the waits of pending hints and banners, which go on after
    // Click_Continue. Update has to keep running at scale 0 for Escape and P to end the pause.
    hw::Time::SetTimeScale(0);
    isPaused = true;
    SetActive(Panel_Pause, true);
    SetActive(Panel_GameUI, false);
}

// Undoes each change made by Click_Pause, and closes the settings too because Escape and P come
// here from either panel. Leaving out the time scale would keep the game stopped with no panel up.
void GameCanvas::Click_Continue() {
    LockCursor();
    if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) {
        hero->ActivatePlayerInputs();
        hero->ActivatePlayer();
    }
    EnableCameraLook(true);
    hw::Time::SetTimeScale(1);
    isPaused = false;
    SetActive(Panel_Pause, false);
    SetActive(Panel_Settings, false);
    SetActive(Panel_GameUI, true);
}

// Swaps panels only: time scale, cursor and isPaused stay as Click_Pause left them, so the way
// back to play still goes through Click_Continue.
void GameCanvas::Click_Settings() {
    SetActive(Panel_Settings, true);
    SetActive(Panel_Pause, false);
}

void GameCanvas::Click_Close_Settings() {
    SetActive(Panel_Settings, false);
    SetActive(Panel_Pause, true);
}

void GameCanvas::Click_BacktoMenu() {
    hw::SceneManager::LoadScene("Scene_MainMenu");
}

void GameCanvas::Click_Restart() {
    hw::SceneManager::LoadScene(hw::SceneManager::GetActiveScene().buildIndex);
}

// Sets the flag alone: unlike Show_GameOverPanel, it leaves cursor, view, time scale and panels to
// the caller.
void GameCanvas::EndPlay() { isGameOver = true; }

void GameCanvas::Show_GameOverPanel() {
    EnableCameraLook(false);
    // Set before the wait and not with the panel, so Escape, Tab and P are already ignored during
    // the 4 s in which the game still runs.
    isGameOver = true;
    StartRoutine(WaitAndShowGameOver(4));
}

// Another canvas may take the slot during a routine's wait; reading the slot afterwards sends the
// change to that one.
GameCanvas& GameCanvas::Current() {
    GameCanvas* slot = Instance.Get();
    return slot ? *slot : *this;
}

hw::Text* GameCanvas::NoteText() const {
    return Panel_Note_Text ? Panel_Note_Text->GetComponent<hw::Text>() : nullptr;
}

// text is taken by value because the routine outlives the call: the coroutine keeps its own copy,
// where a reference could dangle after the first wait. ShowNoteNow relies on the same.
hw::Routine GameCanvas::ShowHintInTime(std::string text) {
    co_await hw::WaitForSeconds{0.25f};
    Current().Show_WarningShort(text);
    co_await hw::WaitForSeconds{3};
    Current().Hide_Warning();
}

hw::Routine GameCanvas::CloseWarningNot() {
    co_await hw::WaitForSeconds{2};
    Current().Hide_Warning_Not();
}

hw::Routine GameCanvas::HideEffect() {
    co_await hw::WaitForSeconds{1};
    if (Image_Sprite_Blood) Image_Sprite_Blood->gameObject()->SetActive(false);
}

// Nothing is changed before the wait, so stopping the routine within the 0.25 s leaves no
// half-open reader: HUD, player and panel are still untouched.
hw::Routine GameCanvas::ShowNoteNow(std::string text) {
    co_await hw::WaitForSeconds{0.25f};
    SetActive(Panel_GameUI, false);
    if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->DeactivatePlayer();
    SetActive(Panel_Note, true);
    if (hw::Text* label = NoteText()) label->text = text;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play_Note_Reading();
}

hw::Routine GameCanvas::WaitAndShowGameOver(float time) {
    FreeCursor();
    EnableCameraLook(false);
    co_await hw::WaitForSeconds{time};
    // Time stops only after the wait; at scale 0 a wait in game time would not run out and the
    // panel would not come.
    hw::Time::SetTimeScale(0);
    SetActive(Panel_GameUI, false);
    SetActive(Panel_GameOver, true);
}

void GameCanvas::Bind(hw::TypeBuilder<GameCanvas>& b) {
    b.Field("Panel_WarningPanel", &GameCanvas::Panel_WarningPanel).Required();
    b.Field("layerMaskForInteract", &GameCanvas::layerMaskForInteract);
    b.Field("Panel_GameUI", &GameCanvas::Panel_GameUI).Required();
    b.Field("Panel_Pause", &GameCanvas::Panel_Pause).Required();
    b.Field("Panel_Settings", &GameCanvas::Panel_Settings).Required();
    b.Field("Panel_Inventory", &GameCanvas::Panel_Inventory).Required();
    b.Field("Panel_Note", &GameCanvas::Panel_Note).Required();
    b.Field("Panel_Note_Text", &GameCanvas::Panel_Note_Text).Required();
    b.Field("Panel_GameOver", &GameCanvas::Panel_GameOver).Required();
    b.Field("Image_Sprite_Blood", &GameCanvas::Image_Sprite_Blood).Required();
    b.Field("Image_Health", &GameCanvas::Image_Health).Required();
    b.Field("Image_Stamina", &GameCanvas::Image_Stamina).Required();
    b.Field("Text_Info", &GameCanvas::Text_Info).Required();
    b.Field("LastClickedArea", &GameCanvas::LastClickedArea);
    b.Field("CurrentNote", &GameCanvas::CurrentNote);
    b.Field("isGameOver", &GameCanvas::isGameOver);
    b.Field("isPaused", &GameCanvas::isPaused);
    b.Field("Crosshair", &GameCanvas::Crosshair).Required();
    b.Field("Text_Money", &GameCanvas::Text_Money).Required();
    b.Field("Text_Experience", &GameCanvas::Text_Experience).Required();
    b.Field("Text_RepairGrabHint", &GameCanvas::Text_RepairGrabHint).Required();
    // The map pair is not Required, as a scene may have no map; IsShown and SetActive accept the
    // empty references.
    b.Field("MapPanel", &GameCanvas::MapPanel);
    b.Field("MapPanelCamera", &GameCanvas::MapPanelCamera);
    b.Field("Panel_SpendGetNotification", &GameCanvas::Panel_SpendGetNotification).Required();
    b.Field("Text_SpendGetNotification", &GameCanvas::Text_SpendGetNotification).Required();
    // i (hw::RoutineHandle) is run-time state with no scene form.
    b.Field("color_positive", &GameCanvas::color_positive);
    b.Field("color_negative", &GameCanvas::color_negative);
    // The methods registered here take at most one argument; Show_Warning and Show_Warning_Not
    // take two and are not in the list.
    b.Method("UpdateStatus", &GameCanvas::UpdateStatus);
    b.Method("UpdateHealth", &GameCanvas::UpdateHealth);
    b.Method("UpdateStamina", &GameCanvas::UpdateStamina);
    b.Method("Hide_Warning", &GameCanvas::Hide_Warning);
    b.Method("Show_WarningShort", &GameCanvas::Show_WarningShort);
    b.Method("ShowHint", &GameCanvas::ShowHint);
    b.Method("Show_GrabbingHint", &GameCanvas::Show_GrabbingHint);
    b.Method("Show_RepareHint", &GameCanvas::Show_RepareHint);
    b.Method("Hide_GrabbingHint", &GameCanvas::Hide_GrabbingHint);
    b.Method("Hide_RepareHint", &GameCanvas::Hide_RepareHint);
    b.Method("Hide_Warning_Not", &GameCanvas::Hide_Warning_Not);
    b.Method("Show_SpendGet", &GameCanvas::Show_SpendGet);
    b.Method("Show_Blood_Effect", &GameCanvas::Show_Blood_Effect);
    b.Method("Blink", &GameCanvas::Blink);
    b.Method("Show_GameUI", &GameCanvas::Show_GameUI);
    b.Method("Hide_GameUI", &GameCanvas::Hide_GameUI);
    b.Method("Show_Inventory", &GameCanvas::Show_Inventory);
    b.Method("Hide_Inventory", &GameCanvas::Hide_Inventory);
    b.Method("Show_Panel_SellerShop", &GameCanvas::Show_Panel_SellerShop);
    b.Method("Hide_Panel_SellerShop", &GameCanvas::Hide_Panel_SellerShop);
    b.Method("Show_Note", &GameCanvas::Show_Note);
    b.Method("Hide_Note", &GameCanvas::Hide_Note);
    b.Method("Click_ShowNote", &GameCanvas::Click_ShowNote);
    b.Method("Click_Pause", &GameCanvas::Click_Pause);
    b.Method("Click_Continue", &GameCanvas::Click_Continue);
    b.Method("Click_Settings", &GameCanvas::Click_Settings);
    b.Method("Click_Close_Settings", &GameCanvas::Click_Close_Settings);
    b.Method("Click_BacktoMenu", &GameCanvas::Click_BacktoMenu);
    b.Method("Click_Restart", &GameCanvas::Click_Restart);
    b.Method("Show_GameOverPanel", &GameCanvas::Show_GameOverPanel);
    b.Singleton<AdvancedGameManager>();
    b.Singleton<HeroPlayerScript>();
    b.Singleton<FirstPersonController>();
    b.Singleton<CameraScript>();
    b.Singleton<MechanicSelectionManager>();
    b.Singleton<InventoryManager>();
    b.Singleton<AudioManager>();
}

}  // namespace Hestrel
