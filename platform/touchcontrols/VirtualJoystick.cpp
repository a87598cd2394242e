/*
 * Turns one pointer's place on a UI element into two virtual axes. Press and drag go through
 * Follow, lifting and disabling through Release, and both end in Publish, which sends value_ to
 * the input layer.
 */
#include "platform/touchcontrols/VirtualJoystick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace hw {

void VirtualJoystick::Bind(TypeBuilder<VirtualJoystick>& b) {
    b.Field("horizontalAxis", &VirtualJoystick::horizontalAxis);
    b.Field("verticalAxis", &VirtualJoystick::verticalAxis);
    b.Field("radius", &VirtualJoystick::radius);
    b.Field("deadZone", &VirtualJoystick::deadZone);
    b.Field("handle", &VirtualJoystick::handle);
    b.Property("value", &VirtualJoystick::value);
}

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
    if (held()) return;
    pointer_ = e.pointerId;
    Follow(e.position);
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void VirtualJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == pointer_) Release();
}

void VirtualJoystick::OnDisable() {
    // An idle stick at rest publishes nothing here, so disabling it does not zero an axis that
    // something else drives.
    if (held() || value_ != Vector2{}) Release();
}

void VirtualJoystick::Follow(Vector2 screenPoint) {
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    Rect rect = r->rect();
    float reach = radius > 0 ? radius : std::min(rect.width, rect.height) * 0.5f;
    if (reach <= 0) return;
    // With radius 0, a 200 by 100 element has a reach of 50: 25 units right of centre gives 0.5,
    // and 75 gives 1.5, cut to 1.
    Vector2 d = (r->ScreenToLocal(screenPoint) - rect.center()) / reach;
    if (d.magnitude() > 1) d = d.normalized();
    if (d.magnitude() < deadZone) d = {};
    value_ = d;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(d * reach);
    Publish();
}

void VirtualJoystick::Release() {
    pointer_ = kNone;
    value_ = {};
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({});
    Publish();
}

void VirtualJoystick::Publish() {
    if (!horizontalAxis.empty()) Input::SetVirtualAxis(horizontalAxis, value_.x);
    if (!verticalAxis.empty()) Input::SetVirtualAxis(verticalAxis, value_.y);
}

}  // namespace hw
