/*
 * Turns one pointer's drag into axis motion. The first pointer down is remembered and the others
 * are ignored until it lifts or the pad is disabled.
 */
#include "platform/touchcontrols/LookPad.h"

#include "platform/input/Input.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void LookPad::Bind(TypeBuilder<LookPad>& b) {
    b.Field("horizontalAxis", &LookPad::horizontalAxis);
    b.Field("verticalAxis", &LookPad::verticalAxis);
    b.Field("sensitivity", &LookPad::sensitivity);
}

void LookPad::OnPointerDown(PointerEventData& e) {
    if (!held()) pointer_ = e.pointerId;
}

void LookPad::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    // An empty axis name switches that direction off, giving a pad that turns one way only.
    if (!horizontalAxis.empty()) Input::AddAxisDelta(horizontalAxis, e.delta.x * sensitivity);
    if (!verticalAxis.empty()) Input::AddAxisDelta(verticalAxis, e.delta.y * sensitivity);
}

void LookPad::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == pointer_) pointer_ = kNone;
}

}  // namespace hw
