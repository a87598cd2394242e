// Placeholders of the store subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/store/AudioControls.h"
#include "game/store/ComputerScreen.h"
#include "game/store/GameManager.h"
#include "game/store/InteractableItem.h"
#include "game/store/InteractionButton.h"
#include "game/store/ItemButton.h"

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

// InteractableItem

void InteractableItem::Interact() {
    hw::Debug::LogWarning("not built yet: InteractableItem::Interact");
}

void InteractableItem::CollectTrash() {
    hw::Debug::LogWarning("not built yet: InteractableItem::CollectTrash");
}

void InteractableItem::Start() {
    hw::Debug::LogWarning("not built yet: InteractableItem::Start");
}

// InteractionButton

void InteractionButton::MyFunc() {
    hw::Debug::LogWarning("not built yet: InteractionButton::MyFunc");
}

// ComputerScreen

void ComputerScreen::InitilizeFurniture() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::InitilizeFurniture");
}

void ComputerScreen::InitilizeWallPaint() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::InitilizeWallPaint");
}

void ComputerScreen::InitilizeGround() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::InitilizeGround");
}

void ComputerScreen::InitializeButtons() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::InitializeButtons");
}

void ComputerScreen::BuyItems() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::BuyItems");
}

void ComputerScreen::ClearBasket() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::ClearBasket");
}

void ComputerScreen::ClearEverything() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::ClearEverything");
}

void ComputerScreen::Awake() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::Awake");
}

void ComputerScreen::Start() {
    hw::Debug::LogWarning("not built yet: ComputerScreen::Start");
}

// ItemButton

void ItemButton::PlusItemQuantity() {
    hw::Debug::LogWarning("not built yet: ItemButton::PlusItemQuantity");
}

void ItemButton::MinusItemQuantity() {
    hw::Debug::LogWarning("not built yet: ItemButton::MinusItemQuantity");
}

void ItemButton::AddToCart() {
    hw::Debug::LogWarning("not built yet: ItemButton::AddToCart");
}

// AudioControls

void AudioControls::PlaySound(hw::AudioSource* /*source*/) {
    hw::Debug::LogWarning("not built yet: AudioControls::PlaySound");
}

void AudioControls::Awake() {
    hw::Debug::LogWarning("not built yet: AudioControls::Awake");
}
