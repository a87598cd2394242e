// Placeholders of the window-check walk's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/scenes/DrawAndStopInputs.h"
#include "game/scenes/NavmeshPathDraw.h"
#include "game/scenes/SpriteFlip.h"
#include "game/scenes/WindowCheck.h"

// WindowCheck

void WindowCheck::Start() {
    hw::Debug::LogWarning("not built yet: WindowCheck::Start");
}

void WindowCheck::OnTriggerEnter(hw::Collider* /*other*/) {
    hw::Debug::LogWarning("not built yet: WindowCheck::OnTriggerEnter");
}

// NavmeshPathDraw

void NavmeshPathDraw::Draw() {
    hw::Debug::LogWarning("not built yet: NavmeshPathDraw::Draw");
}

void NavmeshPathDraw::Stop() {
    hw::Debug::LogWarning("not built yet: NavmeshPathDraw::Stop");
}

void NavmeshPathDraw::Awake() {
    hw::Debug::LogWarning("not built yet: NavmeshPathDraw::Awake");
}

void NavmeshPathDraw::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: NavmeshPathDraw::Update");
}

// DrawAndStopInputs

void DrawAndStopInputs::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: DrawAndStopInputs::Update");
}

// SpriteFlip

void SpriteFlip::flip(bool /*flipX*/) {
    hw::Debug::LogWarning("not built yet: SpriteFlip::flip");
}

void SpriteFlip::Start() {
    hw::Debug::LogWarning("not built yet: SpriteFlip::Start");
}

void SpriteFlip::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: SpriteFlip::Update");
}
