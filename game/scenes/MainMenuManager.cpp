/*
 * Runs the main menu on top of the saved preferences, which are its shared state: buttons write to
 * them and LateUpdate reads the cash back into its label. Start undoes what gameplay may have left
 * behind, gives the first-run cash, fills the name field and shows either the saved renovation or
 * the reason a save was refused. Continue and a confirmed new game both end in startGame, whose
 * routine holds the loading screen and then lets skip_ go on to the gameplay scene.
 */
#include "game/scenes/MainMenuManager.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/audio/AudioListener.h"
#include "platform/device/Application.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/GameSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include "game/core/SaturatingMath.h"
#include "game/core/SaveKeys.h"
#include "game/save/SaveLayout.h"
#include "game/scenes/SavedSettings.h"

namespace {

constexpr int kFirstRunCash = 250;
constexpr int kFreeCoins = 300;
constexpr int kMenuFrameRate = 60;
constexpr float kLoadingScreenSeconds = 5;
constexpr const char* kGameplay = "Gameplay";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The size check above keeps text[i] in range. The cast matters because std::tolower is
    // undefined for negative values, which a plain char can hold.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The opener checks the address itself; this only tells an address from a link name.
bool IsWebAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

}  // namespace

void MainMenuManager::Bind(hw::TypeBuilder<MainMenuManager>& b) {
    b.Field("CashText", &MainMenuManager::CashText).Required();
    b.Field("LoadingScreenPanel", &MainMenuManager::LoadingScreenPanel).Required();
    b.Field("name1", &MainMenuManager::name1).Required();
    b.Field("skipHint", &MainMenuManager::skipHint);
    b.Field("Renovation", &MainMenuManager::Renovation);
    b.Field("RenovationSummary", &MainMenuManager::RenovationSummary);
    b.Field("SaveNotice", &MainMenuManager::SaveNotice);
    b.Field("SaveNoticeText", &MainMenuManager::SaveNoticeText);
    b.Field("Panel_NewGame", &MainMenuManager::Panel_NewGame);
    b.Method("startGame", &MainMenuManager::startGame);
    b.Method("GetCoins", &MainMenuManager::GetCoins);
    b.Method("OpenLink", &MainMenuManager::OpenLink);
    b.Method("Click_Continue", &MainMenuManager::Click_Continue);
    b.Method("Click_NewGame", &MainMenuManager::Click_NewGame);
    b.Method("Click_ConfirmNewGame", &MainMenuManager::Click_ConfirmNewGame);
    b.Method("Click_CancelNewGame", &MainMenuManager::Click_CancelNewGame);
}

void MainMenuManager::Awake() {
    // Set on waking, so other code can reach the menu before its Start; a menu that wakes later
    // replaces the earlier one here.
    Instance = this;
    game::ApplySavedSound();
}

void MainMenuManager::Start() {
    // Gameplay may have left the pointer locked, the sound paused or time stopped.
    hw::Cursor::SetLockState(hw::CursorLockMode::None);
    hw::Cursor::SetVisible(true);
    hw::AudioListener::SetPause(false);
    hw::Time::SetTimeScale(1);
    hw::Application::SetTargetFrameRate(kMenuFrameRate);

    // A missing key reads as 0, which marks a first run. A profile without cash gets 250, while
    // one already holding 40 keeps 40. The flag is then set in both cases, so a player who later
    // spends down to nothing is not topped up again.
    if (hw::PlayerPrefs::GetInt(game::SaveKeys::First, 0) == 0) {
        // Cash earned before the menu was ever seen (a start straight into a scene) stays.
        if (!hw::PlayerPrefs::HasKey(game::SaveKeys::Cash)) hw::PlayerPrefs::SetInt(game::SaveKeys::Cash, kFirstRunCash);
        hw::PlayerPrefs::SetInt(game::SaveKeys::First, 1);
        hw::PlayerPrefs::Save();
    }
    // Must come before the first LateUpdate, which saves the field whenever it differs from the
    // stored name: a field left empty here would wipe that name.
    if (auto* field = name1.Get()) field->SetText(hw::PlayerPrefs::GetString(game::SaveKeys::Player, ""));
    ShowRenovation();
    const std::string& refused = game::SaveLayout::RefusedBecause();
    if (auto* notice = SaveNotice.Get()) notice->SetActive(!refused.empty());
    if (auto* text = SaveNoticeText.Get()) text->text = refused;
}

void MainMenuManager::ShowRenovation() {
    // A refused save's notice stands in the card's place; what this session plays is not kept.
    const bool held = game::SaveLayout::RefusedBecause().empty() && game::SaveLayout::HasRenovation();
    if (auto* card = Renovation.Get()) card->SetActive(held);
    // The summary keeps its old text while the card is hidden; ShowRenovation runs again after a
    // new game to bring both up to date.
    if (!held) return;
    if (auto* summary = RenovationSummary.Get()) {
        // On day 3 with one task done and 120 in money this reads "Day 3 · 1 task done · $120";
        // two tasks, or none, take the plural. A profile without a money key shows the starting
        // amount.
        const int done = game::SaveLayout::TasksDone();
        summary->text = "Day " + std::to_string(hw::PlayerPrefs::GetInt(game::SaveKeys::Day, 0)) + "  \u00B7  " +
                        std::to_string(done) + (done == 1 ? " task" : " tasks") + " done  \u00B7  $" +
                        std::to_string(hw::PlayerPrefs::GetInt(game::SaveKeys::Money, game::SaveKeys::StartingMoney));
    }
}

void MainMenuManager::Click_Continue() { startGame(); }

void MainMenuManager::Click_NewGame() {
    if (auto* panel = Panel_NewGame.Get()) panel->SetActive(true);
}

void MainMenuManager::Click_CancelNewGame() {
    if (auto* panel = Panel_NewGame.Get()) panel->SetActive(false);
}

// The order counts: the saves are cleared before startGame begins loading, so gameplay does not
// start from the old house. The card is refreshed in between because its contents have just been
// cleared.
void MainMenuManager::Click_ConfirmNewGame() {
    game::SaveLayout::NewGame();
    Click_CancelNewGame();
    ShowRenovation();
    startGame();
}

void MainMenuManager::LateUpdate() {
    // Escape acts only while the question is open, and the reference is tested first because the
    // panel is optional in the scene.
    if (hw::Input::GetKeyDown(hw::KeyCode::Escape) && Panel_NewGame && Panel_NewGame->activeSelf())
        Click_CancelNewGame();
    // Read again each frame, so code that changes the cash only has to write the key and need not
    // know about this label.
    if (auto* label = CashText.Get())
        label->text = "$" + std::to_string(hw::PlayerPrefs::GetInt(game::SaveKeys::Cash, 0));
    // Saved as it is typed, a save per change rather than a write every frame.
    if (auto* field = name1.Get(); field && field->text() != hw::PlayerPrefs::GetString(game::SaveKeys::Player, "")) {
        hw::PlayerPrefs::SetString(game::SaveKeys::Player, field->text());
        hw::PlayerPrefs::Save();
    }
}

void MainMenuManager::startGame() {
    if (auto* panel = LoadingScreenPanel.Get()) panel->SetActive(true);
    StartRoutine(LoadGameplay());
}

// Both branches wait up to 5 s of game time and differ in whether a press can cut the wait short.
// The key, the hint and the target scene are handed to skip_ before seenBefore() picks the branch.
hw::Routine MainMenuManager::LoadGameplay() {
    skip_.Begin(game::SaveKeys::SeenOpening, skipHint);
    skip_.LeadsTo(kGameplay);
    if (!skip_.seenBefore()) {
        co_await hw::WaitForSeconds{kLoadingScreenSeconds};
    } else {
        // The start is copied into the condition, which is tested against the running clock: begun
        // at 12 s, the wait ends at 17 s or at an earlier skip.
        const float start = hw::Time::time();
        co_await hw::WaitUntil{[this, start] {
            return hw::Time::time() - start >= kLoadingScreenSeconds || skip_.Skipped();
        }};
    }
    skip_.End();
    skip_.GoOn();
}

void MainMenuManager::GetCoins() {
    // A missing balance counts as 0, so a first claim gives 300, and 250 becomes 550. The sum goes
    // through SaturatingAdd because plain int overflow is undefined behaviour.
    int cash = hw::PlayerPrefs::GetInt(game::SaveKeys::Cash, 0);
    hw::PlayerPrefs::SetInt(game::SaveKeys::Cash, game::SaturatingAdd(cash, kFreeCoins));
    hw::PlayerPrefs::Save();
}

void MainMenuManager::OpenLink(std::string url) {
    const auto& links = hw::SettingsFile::Current().links.menu;
    // The settings file is asked first, so an entry whose name itself looks like an address wins
    // over the literal test further down.
    if (auto named = links.find(url); named != links.end()) {
        // A known name without an address ends here with a plain log line; the warning at the end
        // is kept for text that is neither a name nor an address.
        if (named->second.empty()) {
            hw::Debug::Log("MainMenuManager: the menu link '" + url +
                           "' has no address in the settings file; nothing opened");
            return;
        }
        hw::Application::OpenURL(named->second);
        return;
    }
    if (IsWebAddress(url)) {
        hw::Application::OpenURL(url);
        return;
    }
    hw::Debug::LogWarning("MainMenuManager: '" + url +
                          "' is neither a menu link of the settings file nor an http(s) address; "
                          "nothing opened");
}
