// Placeholders of the player subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/player/EmptyGraphic.h"
#include "game/player/InputHandler.h"
#include "game/player/VirtualButton.h"






// InputHandler

void InputHandler::SetClickability(bool /*state*/) {
    hw::Debug::LogWarning("not built yet: InputHandler::SetClickability");
}

void InputHandler::Awake() {
    hw::Debug::LogWarning("not built yet: InputHandler::Awake");
}

void InputHandler::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: InputHandler::Update");
}

// VirtualButton

void Hestrel::VirtualButton::Press() {
    hw::Debug::LogWarning("not built yet: VirtualButton::Press");
}

void Hestrel::VirtualButton::Release() {
    hw::Debug::LogWarning("not built yet: VirtualButton::Release");
}

bool Hestrel::VirtualButton::GetButton() const {
    hw::Debug::LogWarning("not built yet: VirtualButton::GetButton");
    return {};
}

bool Hestrel::VirtualButton::GetButtonDown() const {
    hw::Debug::LogWarning("not built yet: VirtualButton::GetButtonDown");
    return {};
}

bool Hestrel::VirtualButton::GetButtonUp() const {
    hw::Debug::LogWarning("not built yet: VirtualButton::GetButtonUp");
    return {};
}

// EmptyGraphic

void Hestrel::EmptyGraphic::Populate(hw::UIDrawList& /*out*/) const {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: EmptyGraphic::Populate");
}
