/*
 * Keeps the player's standing in PlayerPrefs and carries out changes to it. Spend and Get read the
 * stored figure, write the clamped result and flush, then tell the canvas and the audio manager,
 * either of which may be absent. The playerValues copy is reloaded in Awake and after a name
 * change; Spend and Get do not reload it themselves. Awake publishes Instance and sets the keys,
 * and Start then prepares the crosshair, cursor and player controls.
 */
#include "game/core/AdvancedGameManager.h"

#include "platform/device/Application.h"
#include "platform/input/Cursor.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/settings/GameSettings.h"
#include "platform/store/PlayerPrefs.h"

#include "game/core/SaturatingMath.h"
#include "game/core/SaveKeys.h"
#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/player/CameraScript.h"
#include "game/player/FirstPersonController.h"

namespace Hestrel {

namespace {

// The player's settings file names the three interaction keys; they win over the scene's.
void ApplyBinding(const char* action, hw::KeyCode& key) {
    // Three cases leave the key as the scene set it: no entry for the action, an empty entry, and
    // a name that KeyCodeFromName cannot turn into a code.
    const auto& bindings = hw::SettingsFile::Current().bindings;
    auto it = bindings.find(action);
    if (it == bindings.end() || it->second.empty()) return;
    if (auto code = hw::KeyCodeFromName(it->second)) key = *code;
}

}  // namespace

void AdvancedGameManager::Awake() {
    Instance = this;
    ApplyBinding("interact", InteractingKey);
    ApplyBinding("repair", RepairingKey);
    ApplyBinding("grab", GrabbingKey);
    // Clears whatever the scene gave this bound field. Health then stays 0, because
    // UpdatePlayerValues fills only the other three members.
    playerValues = PlayerValues{};
    UpdatePlayerValues();
}

void AdvancedGameManager::Start() {
    if (GameCanvas* canvas = GameCanvas::Instance.Get())
        if (canvas->Crosshair) canvas->Crosshair->SetActive(true);
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    hw::Cursor::SetVisible(false);
    DailyStart();
    hw::Application::SetTargetFrameRate(60);
}

void AdvancedGameManager::UpdatePlayerValues() {
    namespace keys = game::SaveKeys;
    // An absent key reads as this component's starting amount, which the scene can set. Reading
    // does not store that amount: the key first appears when Spend or Get writes it.
    playerValues.Experience = hw::PlayerPrefs::GetInt(keys::Experience, StartingExpAmount);
    playerValues.Money = hw::PlayerPrefs::GetInt(keys::Money, StartingMoneyAmount);
    playerValues.Name = hw::PlayerPrefs::GetString(keys::ProfileName, "");
}

void AdvancedGameManager::Set_ProfileName(std::string Name) {
    hw::PlayerPrefs::SetString(game::SaveKeys::ProfileName, Name);
    hw::PlayerPrefs::Save();
    // Reloads the copy so that playerValues.Name matches the name just stored.
    UpdatePlayerValues();
}

void AdvancedGameManager::Spend(int price) {
    // The default must be the same one UpdatePlayerValues uses, or the first purchase of a new
    // profile would start from another balance than the one shown. With 1000 to start, a price of
    // 300 stores 700.
    int money = hw::PlayerPrefs::GetInt(game::SaveKeys::Money, StartingMoneyAmount);
    hw::PlayerPrefs::SetInt(game::SaveKeys::Money, game::SaturatingSub(money, price));
    hw::PlayerPrefs::Save();
    GameCanvas* canvas = GameCanvas::Instance.Get();
    if (canvas) canvas->UpdateStatus();
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play_audioClip_Coin();
    // Show_SpendGet takes a signed change: a price of 300 is passed as -300 here, while Get passes
    // its amount as it is.
    if (canvas) canvas->Show_SpendGet(game::SaturatingNegate(price));
}

void AdvancedGameManager::Get(CollactableType type, int amount) {
    GameCanvas* canvas = GameCanvas::Instance.Get();
    AudioManager* audio = AudioManager::Instance.Get();
    // The experience branch returns early, which keeps it clear of the money key, the coin sound
    // and the pop-up below.
    if (type != CollactableType::Money) {
        int exp = hw::PlayerPrefs::GetInt(game::SaveKeys::Experience, StartingExpAmount);
        hw::PlayerPrefs::SetInt(game::SaveKeys::Experience, game::SaturatingAdd(exp, amount));
        hw::PlayerPrefs::Save();
        if (audio) audio->Play_audioClip_Mana();
        if (canvas) canvas->UpdateStatus();
        return;
    }
    int money = hw::PlayerPrefs::GetInt(game::SaveKeys::Money, StartingMoneyAmount);
    hw::PlayerPrefs::SetInt(game::SaveKeys::Money, game::SaturatingAdd(money, amount));
    hw::PlayerPrefs::Save();
    if (audio) audio->Play_audioClip_Coin();
    if (canvas) {
        canvas->UpdateStatus();
        canvas->Show_SpendGet(amount);
    }
}

// Each step has its own null check, so a missing camera or controller does not hold back the
// others.
void AdvancedGameManager::DailyStart() {
    if (CameraMain) CameraMain->SetActive(true);
    if (FirstPersonController* fpc = FirstPersonController::Instance.Get()) fpc->SetEnabled(true);
    if (CameraScript* look = CameraScript::Instance.Get()) look->SetEnabled(true);
}

void AdvancedGameManager::Bind(hw::TypeBuilder<AdvancedGameManager>& b) {
    b.Field("CameraMain", &AdvancedGameManager::CameraMain).Required();
    b.Field("playerValues", &AdvancedGameManager::playerValues);
    b.Field("CurrentMode", &AdvancedGameManager::CurrentMode);
    b.Field("StartingMoneyAmount", &AdvancedGameManager::StartingMoneyAmount);
    b.Field("StartingExpAmount", &AdvancedGameManager::StartingExpAmount);
    b.Field("InteractingKey", &AdvancedGameManager::InteractingKey);
    b.Field("RepairingKey", &AdvancedGameManager::RepairingKey);
    b.Field("GrabbingKey", &AdvancedGameManager::GrabbingKey);
    b.Method("UpdatePlayerValues", &AdvancedGameManager::UpdatePlayerValues);
    b.Method("Set_ProfileName", &AdvancedGameManager::Set_ProfileName);
    b.Method("Spend", &AdvancedGameManager::Spend);
    b.Method("DailyStart", &AdvancedGameManager::DailyStart);
    // These are the four classes whose Instance the methods above look up.
    b.Singleton<GameCanvas>();
    b.Singleton<AudioManager>();
    b.Singleton<FirstPersonController>();
    b.Singleton<CameraScript>();
}

}  // namespace Hestrel
