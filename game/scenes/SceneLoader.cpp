/*
 * Carries the game from its start-up scene to the next one. Start applies the saved sound, records
 * consent, sets the quality level and starts the Loading routine, which holds the panel for its
 * time and passes to LeaveLoadingScreen. That either goes on through skip_ or opens the consent
 * panel, whose accept button reaches the next scene by way of DelayScene.
 */
#include "game/scenes/SceneLoader.h"

#include <string>

#include "platform/device/Application.h"
#include "platform/device/SystemInfo.h"
#include "platform/input/Keyboard.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/QualitySettings.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/GameSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

#include "game/core/SaveKeys.h"
#include "game/scenes/SavedSettings.h"

namespace {

constexpr int kLowMemoryMb = 2048;
constexpr int kLowQuality = 0;
constexpr int kHighQuality = 2;
constexpr int kNextScene = 1;
constexpr float kLoadingSeconds = 8;

// The settings file may pin a level; -1 (its default) leaves the choice to the memory.
int ChosenQualityLevel() {
    // A pinned level counts only if it exists: with three levels 0 to 2 are taken, while 3 falls
    // through to the memory rule like -1.
    int pinned = hw::SettingsFile::Current().display.quality;
    if (pinned >= 0 && pinned < static_cast<int>(hw::QualitySettings::levels().size()))
        return pinned;
    // The limit itself is low: 2048 MB gets level 0 and 2049 MB gets level 2.
    return hw::SystemInfo::systemMemorySize() <= kLowMemoryMb ? kLowQuality : kHighQuality;
}

}  // namespace

void SceneLoader::Bind(hw::TypeBuilder<SceneLoader>& b) {
    b.Field("LoadingPanel", &SceneLoader::LoadingPanel).Required();
    b.Field("PrivacyPolicyPanel", &SceneLoader::PrivacyPolicyPanel).Required();
    b.Field("skipHint", &SceneLoader::skipHint);
    b.Method("PrivacyPolicyAccept", &SceneLoader::PrivacyPolicyAccept);
    b.Method("PrivacyPolicy", &SceneLoader::PrivacyPolicy);
    b.Method("DelayScene", &SceneLoader::DelayScene);
}

void SceneLoader::Start() {
    game::ApplySavedSound();
    hw::PlayerPrefs::SetInt(game::SaveKeys::PrivacyPolicy, 1);
    hw::PlayerPrefs::Save();
    hw::QualitySettings::SetQualityLevel(ChosenQualityLevel());
    StartRoutine(Loading());
}

void SceneLoader::Update() {
    // A time scale left at 0 would hold the loading screen for ever.
    if (hw::Keyboard::GetKeyDown(hw::KeyCode::P)) hw::Time::SetTimeScale(1);
}

hw::Routine SceneLoader::Loading() {
    if (auto* panel = LoadingPanel.Get()) panel->SetActive(true);
    skip_.Begin(game::SaveKeys::SeenLoading, skipHint);
    skip_.LeadsTo(kNextScene);
    if (!skip_.seenBefore()) {
        // The two waits add up to kLoadingSeconds, the longest a later, skippable showing lasts; a
        // change to one needs the same change in the other.
        co_await hw::WaitForSeconds{6};
        co_await hw::WaitForSeconds{2};
    } else {
        const float start = hw::Time::time();
        co_await hw::WaitUntil{[this, start] {
            return hw::Time::time() - start >= kLoadingSeconds || skip_.Skipped();
        }};
    }
    // Reached from both branches, and closes the wait before the consent check decides where to
    // go.
    skip_.End();
    LeaveLoadingScreen();
}

// Without recorded consent nothing is loaded here; the scene change is then left to
// PrivacyPolicyAccept.
void SceneLoader::LeaveLoadingScreen() {
    if (hw::PlayerPrefs::GetInt(game::SaveKeys::PrivacyPolicy, 0) == 1) {
        skip_.GoOn();
        return;
    }
    if (auto* panel = PrivacyPolicyPanel.Get()) panel->SetActive(true);
}

void SceneLoader::PrivacyPolicyAccept() {
    hw::PlayerPrefs::SetInt(game::SaveKeys::PrivacyPolicy, 1);
    hw::PlayerPrefs::Save();
    if (auto* panel = LoadingPanel.Get()) panel->SetActive(true);
    if (auto* panel = PrivacyPolicyPanel.Get()) panel->SetActive(false);
    // Called by name, so the string must keep matching the one Bind registers for DelayScene. The
    // second's delay leaves the loading panel in view first.
    Invoke("DelayScene", 1);
}

void SceneLoader::PrivacyPolicy() {
    const std::string& link = hw::SettingsFile::Current().links.privacyPolicy;
    if (link.empty()) {
        hw::Debug::Log("SceneLoader: no privacy-policy link is set in the settings file; nothing opened");
        return;
    }
    hw::Application::OpenURL(link);
}

void SceneLoader::DelayScene() {
    // GoOn() reports whether it took over the switch; when it returns false the scene is loaded
    // directly.
    if (!skip_.GoOn()) hw::SceneManager::LoadScene(kNextScene);  // the loading screen never ran
}
