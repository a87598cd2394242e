// Placeholders of the store subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/store/AudioControls.h"
#include "game/store/GameManager.h"

// GameManager

void GameManager::AddCash(int /*value*/) {
    hw::Debug::LogWarning("not built yet: GameManager::AddCash");
}

void GameManager::AddCashRandom() {
    hw::Debug::LogWarning("not built yet: GameManager::AddCashRandom");
}

void GameManager::RemoveCash(int /*value*/) {
    hw::Debug::LogWarning("not built yet: GameManager::RemoveCash");
}

void GameManager::ShowMessage(std::string /*message*/) {
    hw::Debug::LogWarning("not built yet: GameManager::ShowMessage");
}

void GameManager::ShowMessageCartScreen(std::string /*message*/) {
    hw::Debug::LogWarning("not built yet: GameManager::ShowMessageCartScreen");
}

void GameManager::ShowKitchenObjects() {
    hw::Debug::LogWarning("not built yet: GameManager::ShowKitchenObjects");
}

void GameManager::ShowRoofObjects() {
    hw::Debug::LogWarning("not built yet: GameManager::ShowRoofObjects");
}

void GameManager::ShowLivingRoomObjects() {
    hw::Debug::LogWarning("not built yet: GameManager::ShowLivingRoomObjects");
}

void GameManager::ExitComputerFromCartPanel() {
    hw::Debug::LogWarning("not built yet: GameManager::ExitComputerFromCartPanel");
}

void GameManager::StartAdCycle() {
    hw::Debug::LogWarning("not built yet: GameManager::StartAdCycle");
}

void GameManager::StopAdCycle() {
    hw::Debug::LogWarning("not built yet: GameManager::StopAdCycle");
}

void GameManager::Awake() {
    hw::Debug::LogWarning("not built yet: GameManager::Awake");
}

void GameManager::Start() {
    hw::Debug::LogWarning("not built yet: GameManager::Start");
}

void GameManager::LateUpdate() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: GameManager::LateUpdate");
}

void GameManager::DelayForPaneldeactivate() {
    hw::Debug::LogWarning("not built yet: GameManager::DelayForPaneldeactivate");
}

// AudioControls

void AudioControls::PlaySound(hw::AudioSource* /*source*/) {
    hw::Debug::LogWarning("not built yet: AudioControls::PlaySound");
}

void AudioControls::Awake() {
    hw::Debug::LogWarning("not built yet: AudioControls::Awake");
}
