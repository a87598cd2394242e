/*
 * Answers whether a physical key is held, or went down or up this frame, by comparing frame stamps
 * in the shared input state with the current frame number.
 */
#include "platform/input/Keyboard.h"

#include "platform/input/InputState.h"
#include "platform/time/Time.h"

namespace hw {

namespace {
const detail::KeyState* Slot(KeyCode key) {
    int i = static_cast<int>(key);
    // KeyCode::None is 0, so it has no slot and reads false like the mouse buttons.
    if (i <= 0 || i >= kKeyCodeCount || IsMouseButton(key)) return nullptr;
    return &detail::State().keys[static_cast<size_t>(i)];
}
}  // namespace

bool Keyboard::GetKey(KeyCode key) {
    const auto* k = Slot(key);
    return k && k->physicalHeld;
}

bool Keyboard::GetKeyDown(KeyCode key) {
    const auto* k = Slot(key);
    return k && k->physicalDown == Time::frameCount();
}

bool Keyboard::GetKeyUp(KeyCode key) {
    const auto* k = Slot(key);
    return k && k->physicalUp == Time::frameCount();
}

}  // namespace hw
