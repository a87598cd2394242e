// Placeholders of the scenes subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/scenes/MainMenuCanvas.h"
#include "game/scenes/MainMenuManager.h"
#include "game/scenes/SceneLoader.h"
#include "game/scenes/SettingsScript.h"
#include "game/scenes/TimelineManager.h"

// SceneLoader

void SceneLoader::PrivacyPolicyAccept() {
    // Nothing here remembers an earlier call, so the warning is logged again on each call.
    hw::Debug::LogWarning("not built yet: SceneLoader::PrivacyPolicyAccept");
}

void SceneLoader::PrivacyPolicy() {
    hw::Debug::LogWarning("not built yet: SceneLoader::PrivacyPolicy");
}

void SceneLoader::DelayScene() {
    hw::Debug::LogWarning("not built yet: SceneLoader::DelayScene");
}

void SceneLoader::Start() {
    hw::Debug::LogWarning("not built yet: SceneLoader::Start");
}

void SceneLoader::Update() {
    // Update is a per-frame callback, so a plain LogWarning here would fill the log. The flag is a
    // function-local static: it starts false, keeps its value between calls and is one flag for
    // all SceneLoader objects, not one per instance.
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: SceneLoader::Update");
}

// TimelineManager

void TimelineManager::StartGameplay() {
    hw::Debug::LogWarning("not built yet: TimelineManager::StartGameplay");
}

// MainMenuManager

void MainMenuManager::startGame() {
    hw::Debug::LogWarning("not built yet: MainMenuManager::startGame");
}

// The return type is void, so a caller gets no amount back from this call; it can't be used in an
// expression.
void MainMenuManager::GetCoins() {
    hw::Debug::LogWarning("not built yet: MainMenuManager::GetCoins");
}

// The parameter's name is commented out so that the signature still matches the declaration
// without an unused-parameter warning. The body never reads the string, so an empty or malformed
// one makes no difference.
void MainMenuManager::OpenLink(std::string /*url*/) {
    hw::Debug::LogWarning("not built yet: MainMenuManager::OpenLink");
}

void MainMenuManager::Awake() {
    hw::Debug::LogWarning("not built yet: MainMenuManager::Awake");
}

void MainMenuManager::Start() {
    hw::Debug::LogWarning("not built yet: MainMenuManager::Start");
}

void MainMenuManager::LateUpdate() {
    // This flag is separate from the one in SceneLoader::Update although both are called warned,
    // because each function owns its own static. One class having warned therefore doesn't silence
    // the other.
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: MainMenuManager::LateUpdate");
}

// MainMenuCanvas

void Hestrel::MainMenuCanvas::Click_PlayGame() {
    // The text leaves out the Hestrel namespace, so search the log for the class name alone.
    hw::Debug::LogWarning("not built yet: MainMenuCanvas::Click_PlayGame");
}

void Hestrel::MainMenuCanvas::Click_Start() {
    hw::Debug::LogWarning("not built yet: MainMenuCanvas::Click_Start");
}

void Hestrel::MainMenuCanvas::Click_Settings() {
    hw::Debug::LogWarning("not built yet: MainMenuCanvas::Click_Settings");
}

void Hestrel::MainMenuCanvas::Click_Close_Settings() {
    hw::Debug::LogWarning("not built yet: MainMenuCanvas::Click_Close_Settings");
}

void Hestrel::MainMenuCanvas::Click_Exit() {
    hw::Debug::LogWarning("not built yet: MainMenuCanvas::Click_Exit");
}

void Hestrel::MainMenuCanvas::Start() {
    hw::Debug::LogWarning("not built yet: MainMenuCanvas::Start");
}

void Hestrel::MainMenuCanvas::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: MainMenuCanvas::Update");
}

// SettingsScript

void Hestrel::SettingsScript::ChangeMusic(hw::Toggle* /*toggle*/) {
    // The pointer isn't dereferenced, so a null toggle does no harm here and the toggle's state
    // changes nothing.
    hw::Debug::LogWarning("not built yet: SettingsScript::ChangeMusic");
}

void Hestrel::SettingsScript::ChangeMouse(hw::Slider* /*slider*/) {
    hw::Debug::LogWarning("not built yet: SettingsScript::ChangeMouse");
}

// The chosen entry isn't read or stored, so the difficulty stays as it was whatever the dropdown
// shows.
void Hestrel::SettingsScript::SelectDifficulty(hw::Dropdown* /*dropdown*/) {
    hw::Debug::LogWarning("not built yet: SettingsScript::SelectDifficulty");
}

void Hestrel::SettingsScript::Start() {
    hw::Debug::LogWarning("not built yet: SettingsScript::Start");
}
