/*
 * Keeps the player's cash in the saved settings, shows popup messages, outlines broken items room
 * by room and counts down to interstitial ads. Awake publishes Instance; Start sorts the scene's
 * BrokenItem objects into three room lists and starts the ad cycle, so the items it finds can be
 * highlighted only after it has run. Cash has no copy in memory: AddCash and RemoveCash write the
 * store, and LateUpdate reads it back into the labels. The highlight and the ad cycle each run as
 * a routine whose handle is a member, so that a later call can stop it.
 */
#include "game/store/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/ads/AdsControl.h"
#include "game/ads/show_ads.h"
#include "game/chase/BrokenItem.h"
#include "game/hud/Message.h"
#include "game/player/CameraScript.h"
#include "game/player/HeroPlayerScript.h"
#include "game/scenes/SavedSettings.h"
#include "platform/device/Application.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/random/Random.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void GameManager::Bind(hw::TypeBuilder<GameManager>& b) {
    b.Field("TempGo", &GameManager::TempGo);
    b.Field("MainPlayerCamera", &GameManager::MainPlayerCamera).Required();
    b.Field("WholePlayerObject", &GameManager::WholePlayerObject).Required();
    b.Field("TouchControls", &GameManager::TouchControls).Required();
    b.Field("TouchControls_Canvas", &GameManager::TouchControls_Canvas).Required();
    b.Field("ObjectiveCanvas", &GameManager::ObjectiveCanvas).Required();
    b.Field("Ad_Panel", &GameManager::Ad_Panel).Required();
    b.Field("CashTxts", &GameManager::CashTxts);
    b.Field("InteractionButton", &GameManager::InteractionButton).Required();
    b.Field("InformationTextHolder", &GameManager::InformationTextHolder).Required();
    b.Field("InformationTextHolder_Cart", &GameManager::InformationTextHolder_Cart).Required();
    b.Field("IsPanelActive", &GameManager::IsPanelActive);
    b.Field("AdHide", &GameManager::AdHide).Required();
    b.Field("SpawnPos", &GameManager::SpawnPos).Required();
    b.Field("KitchenObjects", &GameManager::KitchenObjects);
    b.Field("RoofObjects", &GameManager::RoofObjects);
    b.Field("LivingRoomObjects", &GameManager::LivingRoomObjects);
    b.Field("rewardHintButton", &GameManager::rewardHintButton).Required();
    b.Field("SpawnPositions", &GameManager::SpawnPositions);
    b.Field("ComputerMainScreen", &GameManager::ComputerMainScreen).Required();
    b.Field("ComputerCartScreen", &GameManager::ComputerCartScreen).Required();
    // highlightRoutine (hw::RoutineHandle) is run-time state with no scene form.
    b.Field("adInterval", &GameManager::adInterval);
    b.Field("countdownDuration", &GameManager::countdownDuration);
    b.Field("isRunning", &GameManager::isRunning);
    b.Method("AddCash", &GameManager::AddCash);
    b.Method("AddCashRandom", &GameManager::AddCashRandom);
    b.Method("RemoveCash", &GameManager::RemoveCash);
    b.Method("ShowMessage", &GameManager::ShowMessage);
    b.Method("ShowMessageCartScreen", &GameManager::ShowMessageCartScreen);
    b.Method("ShowKitchenObjects", &GameManager::ShowKitchenObjects);
    b.Method("ShowRoofObjects", &GameManager::ShowRoofObjects);
    b.Method("ShowLivingRoomObjects", &GameManager::ShowLivingRoomObjects);
    b.Method("ExitComputerFromCartPanel", &GameManager::ExitComputerFromCartPanel);
    b.Method("StartAdCycle", &GameManager::StartAdCycle);
    b.Method("StopAdCycle", &GameManager::StopAdCycle);
    // ExitComputerFromCartPanel hands this same string to Invoke, so the two must be changed
    // together.
    b.Method("DelayForPaneldeactivate", &GameManager::DelayForPaneldeactivate);
}

namespace {

constexpr float kHighlightSeconds = 10;
constexpr float kPanelReleaseDelay = 1;
constexpr float kAdAfterglowRealSeconds = 2;
constexpr int kCheatCash = 200;

// The wallet's key in the saved settings: under another name, the cash players have already saved
// would no longer be found.
const char* const kCashKey = "Cash";

}  // namespace

// InteractableItem reaches the manager through Instance; if two managers wake, the later one holds
// it.
void GameManager::Awake() {
    Instance = this;
    game::ApplySavedSound();  // the scene starts as loud as the player left the sound
}

void GameManager::Start() {
    hw::Application::SetTargetFrameRate(60);

    // Rooms are told apart by the exact text of objectLocation: "Roof" is filed, while "roof" ends
    // in the warning and in no list. Items are appended, so entries the scene has already put in
    // the lists stay in front.
    for (BrokenItem* item : gameObject()->world()->FindObjectsOfType<BrokenItem>()) {
        hw::SceneObject* object = item->gameObject();
        const std::string& where = item->objectLocation;
        if (where == "Kitchen")
            KitchenObjects.emplace_back(object);
        else if (where == "Roof")
            RoofObjects.emplace_back(object);
        else if (where == "Living Room")
            LivingRoomObjects.emplace_back(object);
        else
            hw::Debug::LogWarning("Unrecognized location: " + where + " for " + object->name());
    }
    hw::Debug::Log("Kitchen Objects: " + std::to_string(KitchenObjects.size()) +
                   ", Roof Objects: " + std::to_string(RoofObjects.size()) +
                   ", Living Room Objects: " + std::to_string(LivingRoomObjects.size()));

    StartAdCycle();
}

void GameManager::LateUpdate() {
    if (hw::Input::GetKeyDown(hw::KeyCode::N)) AddCash(kCheatCash);

    // Read once a frame and after the key check, so the labels agree with each other and a change
    // made by other code to the saved cash appears without a call to this class.
    const std::string shown = std::to_string(hw::PlayerPrefs::GetInt(kCashKey));
    for (const hw::Ref<hw::Text>& label : CashTxts)
        if (hw::Text* text = label.Get()) text->text = shown;
}

// Reads, adds and writes back in one go. With 2147483600 saved, a grant of 200 stores 2147483647.
// A negative value lowers the balance, as the sign is not tested.
void GameManager::AddCash(int value) {
    // Wide sum so a huge grant saturates instead of wrapping negative.
    const long long sum = static_cast<long long>(hw::PlayerPrefs::GetInt(kCashKey)) + value;
    hw::PlayerPrefs::SetInt(kCashKey, static_cast<int>(std::clamp<long long>(
                                          sum, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max())));
    hw::PlayerPrefs::Save();  // cash is spent and won at once, so it is kept at once
}

// The amount is drawn once and held, so the wallet and the message name the same sum.
void GameManager::AddCashRandom() {
    const int amount = hw::Random::Range(50, 110);
    AddCash(amount);
    ShowMessage("You Got $" + std::to_string(amount));
}

// Works like AddCash, with the same wide arithmetic and clamp. The floor is the int range, not
// zero: taking 80 from 50 stores -30, so whether the player can afford something is for the caller
// to settle beforehand.
void GameManager::RemoveCash(int value) {
    const long long rest = static_cast<long long>(hw::PlayerPrefs::GetInt(kCashKey)) - value;
    hw::PlayerPrefs::SetInt(kCashKey, static_cast<int>(std::clamp<long long>(
                                          rest, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max())));
    hw::PlayerPrefs::Save();
}

void GameManager::ShowMessage(std::string message) {
    ShowFloatingMessage(InformationTextHolder.Get(), message);
}

void GameManager::ShowMessageCartScreen(std::string message) {
    ShowFloatingMessage(InformationTextHolder_Cart.Get(), message);
}

// Shows text by cloning the template holder, whose own text is left alone for the next message.
// The clone takes the template's position, is switched on in case the template is kept inactive,
// and hangs beside it under the same parent. The template needs a Message whose Info is set, since
// that is where the text goes. A null holder is logged and nothing appears.
void GameManager::ShowFloatingMessage(hw::SceneObject* holder, const std::string& message) {
    if (!holder) {
        hw::Debug::LogError("GameManager: no message template to show \"" + message + "\"");
        return;
    }
    hw::SceneObject* copy = hw::Instantiate(*holder, holder->transform()->position(),
                                            hw::Quaternion::identity());
    if (!copy) return;
    copy->SetActive(true);
    copy->transform()->SetParent(holder->transform()->parent(), true);
    Message* popup = copy->GetComponent<Message>();
    hw::Text* info = popup ? popup->Info.Get() : nullptr;
    if (!info) {
        hw::Debug::LogError("GameManager: the message template " + holder->name() +
                            " has no Message with an Info text");
        return;
    }
    info->text = message;
}

void GameManager::ShowKitchenObjects() { ShowRoom(KitchenObjects); }
void GameManager::ShowRoofObjects() { ShowRoom(RoofObjects); }
void GameManager::ShowLivingRoomObjects() { ShowRoom(LivingRoomObjects); }

// One handle serves all three rooms, so at most one highlight timer runs. Stopping the old routine
// also skips its ending, so the hint button stays disabled until the new room's routine ends.
void GameManager::ShowRoom(const std::vector<hw::Ref<hw::SceneObject>>& objects) {
    // The stopped room keeps its outlines: only the new room's timer matters.
    if (highlightRoutine) StopRoutine(highlightRoutine);
    highlightRoutine = StartRoutine(HighlightRoom(objects, kHighlightSeconds));
}

// The list is taken by value so that the routine's frame owns it through the wait; a reference
// would depend on the caller's vector staying alive and unchanged.
hw::Routine GameManager::HighlightRoom(std::vector<hw::Ref<hw::SceneObject>> objects,
                                       float seconds) {
    if (hw::Button* hint = rewardHintButton.Get()) hint->SetInteractable(false);
    for (const hw::Ref<hw::SceneObject>& ref : objects) {
        hw::SceneObject* object = ref.Get();
        if (!object) continue;
        hw::OutlineHighlight* outline = object->GetComponent<hw::OutlineHighlight>();
        // An object outlined for the first time gets the component here; later hints reuse it, as
        // the end of the routine only disables it.
        if (!outline) outline = object->AddComponent<hw::OutlineHighlight>();
        if (!outline) continue;
        outline->overlayIntensity = 1;
        outline->onTop = true;
        outline->SetEnabled(true);
    }
    co_await hw::WaitForSeconds{seconds};
    // Each reference is resolved again, since an object may have been destroyed during the wait.
    for (const hw::Ref<hw::SceneObject>& ref : objects) {
        hw::SceneObject* object = ref.Get();
        if (!object) continue;
        if (auto* outline = object->GetComponent<hw::OutlineHighlight>()) outline->SetEnabled(false);
    }
    if (hw::Button* hint = rewardHintButton.Get()) hint->SetInteractable(true);
    // Forgets the finished routine, so the next ShowRoom does not try to stop it.
    highlightRoutine = {};
}

// Closes both computer screens and gives the controls back at once, but IsPanelActive stays true
// for kPanelReleaseDelay longer, so code that checks the flag still counts the panel as open for
// that second.
void GameManager::ExitComputerFromCartPanel() {
    if (hw::SceneObject* controls = TouchControls_Canvas.Get()) controls->SetActive(true);
    if (hw::SceneObject* screen = ComputerMainScreen.Get()) screen->SetActive(false);
    if (hw::SceneObject* screen = ComputerCartScreen.Get()) screen->SetActive(false);
    if (hw::SceneObject* hide = AdHide.Get()) hide->SetActive(true);
    HoldPlayerForScreen(false);
    Invoke("DelayForPaneldeactivate", kPanelReleaseDelay);
}

// Reaches the camera and the hero through their own instances, so it needs no GameManager, and the
// cursor is set even if either is absent. A call with true needs a later one with false, or the
// look and the player's inputs stay off.
void GameManager::HoldPlayerForScreen(bool hold) {
    if (Hestrel::CameraScript* look = Hestrel::CameraScript::Instance.Get()) look->SetEnabled(!hold);
    if (Hestrel::HeroPlayerScript* hero = Hestrel::HeroPlayerScript::Instance.Get()) {
        if (hold) hero->DeactivatePlayer();
        else hero->ActivatePlayerInputs();
    }
    hw::Cursor::SetLockState(hold ? hw::CursorLockMode::Confined : hw::CursorLockMode::Locked);
    hw::Cursor::SetVisible(hold);
}

void GameManager::DelayForPaneldeactivate() { IsPanelActive = false; }

// isRunning guards against a second cycle: a call while one is running does nothing.
void GameManager::StartAdCycle() {
    if (isRunning) return;
    isRunning = true;
    adRoutine = StartRoutine(AdCycle());
}

// With the flag and the handle both cleared, StartAdCycle can begin afresh, with a full adInterval
// before the next countdown.
void GameManager::StopAdCycle() {
    isRunning = false;
    if (adRoutine) StopRoutine(adRoutine);
    adRoutine = {};
}

// Each pass waits, checks for an ad, counts down and shows it. With the defaults of 42 and 3 and
// the 2 seconds at the end, passes that show an ad come about 47 seconds apart. When no ad is
// ready, or the panel is missing, the loop goes back to a full adInterval of waiting rather than
// trying again sooner.
hw::Routine GameManager::AdCycle() {
    while (isRunning) {
        co_await hw::WaitForSeconds{adInterval};
        AdsControl* ads = AdsControl::_instance.Get();
        if (!ads || !ads->CheckInterStitialAdAvailable()) continue;

        hw::SceneObject* panel = Ad_Panel.Get();
        if (!panel) {
            hw::Debug::LogError("GameManager: no Ad_Panel for the ad countdown");
            continue;
        }
        panel->SetActive(true);
        // The countdown is written to the panel's first child, so the order of children in the
        // scene matters. Without a Text there, the countdown still runs but shows no number.
        hw::Transform* first = panel->transform()->childCount() > 0 ? panel->transform()->GetChild(0)
                                                                    : nullptr;
        float remaining = countdownDuration;
        // Rounding up makes the label read 3, 2, 1 and not 0: with 2.98 left it shows 3, with 0.4
        // left it shows 1, and at 0 the loop is over. Time is taken off after the frame, so the
        // first frame shows the full count.
        while (remaining > 0 && isRunning) {
            hw::Text* label = first ? first->gameObject()->GetComponent<hw::Text>() : nullptr;
            if (label)
                label->text = "Ad Showing in " +
                              std::to_string(static_cast<int>(std::ceil(remaining))) + "...";
            co_await hw::NextFrame{};
            remaining -= hw::Time::deltaTime();
        }
        if (!isRunning) co_return;

        show_ads* shower = panel->GetComponent<show_ads>();
        // show_ads is enabled while its panel is still active, and only then is the panel hidden.
        // It is disabled after the wait, so that the next pass has it to switch on again.
        if (shower) shower->SetEnabled(true);
        panel->SetActive(false);
        co_await hw::WaitForSecondsRealtime{kAdAfterglowRealSeconds};
        if (shower) shower->SetEnabled(false);
    }
}

