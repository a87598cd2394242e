// Placeholders of the store subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/store/AudioControls.h"
#include "game/store/ComputerScreen.h"
#include "game/store/ItemButton.h"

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
