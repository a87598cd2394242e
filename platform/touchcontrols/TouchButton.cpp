/*
 * Turns one pointer's press into a virtual key press, and its lifting or a disable into the
 * release.
 */
#include "platform/touchcontrols/TouchButton.h"

#include "platform/input/Input.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void TouchButton::Bind(TypeBuilder<TouchButton>& b) { b.Field("key", &TouchButton::key); }

void TouchButton::OnPointerDown(PointerEventData& e) {
    if (held() || key == KeyCode::None) return;
    pressedKey_ = key;
    pointer_ = e.pointerId;
    Input::PressVirtualKey(pressedKey_);
}

void TouchButton::OnPointerUp(PointerEventData& e) {
    if (held() && e.pointerId == pointer_) Release();
}

void TouchButton::OnDisable() {
    if (held()) Release();
}

void TouchButton::Release() {
    // Releases the key that was pressed, not the current one, so a changed field leaves no key
    // stuck down.
    Input::ReleaseVirtualKey(pressedKey_);
    pressedKey_ = KeyCode::None;
}

}  // namespace hw
