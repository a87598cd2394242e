/*
 * Keeps a held flag and the frame numbers of the latest press and release. Press and Release write
 * them, and the edge queries compare them with the frame before the current one.
 */
#include "game/player/VirtualButton.h"

#include <string>
#include <utility>

#include "platform/objects/TypeBuilder.h"
#include "platform/time/Time.h"

namespace Hestrel {

VirtualButton::VirtualButton(std::string name) : Name(std::move(name)) {}

void VirtualButton::Bind(hw::TypeBuilder<VirtualButton>& b) {
    b.Field("Name", &VirtualButton::Name);
    b.Field("IsPressed", &VirtualButton::IsPressed);
    b.Field("_lastPressedFrame", &VirtualButton::_lastPressedFrame);
    b.Field("_lastReleasedFrame", &VirtualButton::_lastReleasedFrame);
}

void VirtualButton::Press() {
    // A repeated press while held keeps the first frame number.
    if (IsPressed) return;
    IsPressed = true;
    _lastPressedFrame = hw::Time::frameCount();
}

void VirtualButton::Release() {
    IsPressed = false;
    _lastReleasedFrame = hw::Time::frameCount();
}

bool VirtualButton::GetButton() const { return IsPressed; }

bool VirtualButton::GetButtonDown() const {
    // In frame 0 the right side is itself -1, so the first test keeps a button never pressed from
    // matching.
    return _lastPressedFrame != -1 && _lastPressedFrame == hw::Time::frameCount() - 1;
}

bool VirtualButton::GetButtonUp() const {
    return _lastReleasedFrame != -1 && _lastReleasedFrame == hw::Time::frameCount() - 1;
}

}  // namespace Hestrel
