#include "platform/input/InputState.h"

#include "platform/time/Time.h"

namespace hw::detail {

namespace {

KeyState* Slot(KeyCode key) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return nullptr;
    return &State().keys[static_cast<size_t>(i)];
}

// The layer's held state follows whichever source holds the key; its edges
// fire only when the union changes, so a key held on the keyboard and on the
// screen at once goes down and up once.
void Refresh(KeyState& k) {
    bool now = k.physicalHeld || k.virtualCount > 0;
    if (now && !k.held) k.down = Time::frameCount();
    if (!now && k.held) k.up = Time::frameCount();
    k.held = now;
}

}  // namespace

InputState& State() {
    static InputState state;
    return state;
}

void ResetState() { State() = InputState{}; }

void PressPhysical(KeyCode key) {
    KeyState* k = Slot(key);
    if (!k || k->physicalHeld) return;
    k->physicalHeld = true;
    k->physicalDown = Time::frameCount();
    Refresh(*k);
}

void ReleasePhysical(KeyCode key) {
    KeyState* k = Slot(key);
    if (!k || !k->physicalHeld) return;
    k->physicalHeld = false;
    k->physicalUp = Time::frameCount();
    Refresh(*k);
}

void PressVirtual(KeyCode key) {
    KeyState* k = Slot(key);
    if (!k) return;
    ++k->virtualCount;
    Refresh(*k);
}

void ReleaseVirtual(KeyCode key) {
    KeyState* k = Slot(key);
    if (!k || k->virtualCount == 0) return;
    --k->virtualCount;
    Refresh(*k);
}

void ReleaseAllPhysical() {
    for (int i = 1; i < kKeyCodeCount; ++i) ReleasePhysical(static_cast<KeyCode>(i));
}

}  // namespace hw::detail
