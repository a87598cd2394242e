/*
 * Keeps a number inside a range and turns pointer positions into it. A press or drag becomes a
 * fraction along an area, the fraction becomes a value, and Set clamps it, stores it, moves the
 * anchors and, when asked, raises onValueChanged. Changing the range or the whole-number rule
 * sends the current value through Set again, silently.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace hw {

void Slider::Bind(TypeBuilder<Slider>& b) {
    b.Field("fillRect", &Slider::fillRect);
    b.Field("handleRect", &Slider::handleRect);
    b.Field("direction", &Slider::direction);
    b.Property("minValue", &Slider::minValue, &Slider::SetMinValue);
    b.Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
    b.Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
    // Writes by this name go through the silent setter, so they raise no event; the bound SetValue
    // method does.
    b.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    b.Field("onValueChanged", &Slider::onValueChanged);
    b.Method("SetValue", &Slider::SetValue);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, false);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, false);
    // Set returns early when the value itself survives the new range, yet its fraction has moved:
    // 5 in 0..10 sits at 0.5, in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, false);
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // NaN and both infinities become min_, since clamping cannot be relied on to remove a NaN.
    if (!std::isfinite(v)) v = min_;
    // The limits may be given in reverse order, so they are sorted before clamping.
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float c = Clamped(v);
    // An unchanged value raises no event, which also ends the loop when a listener writes the same
    // value back.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    // Listeners run last, so they see the stored value and the moved anchors.
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // With equal limits there is no span to divide by, so the fraction is 0.
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // Only the coordinate along the slider's axis changes. At t = 0.3 the fill spans anchors 0 to
    // 0.3, or 0.7 to 1 when reversed.
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        set(lo, reverse ? 1 - t : 0);
        set(hi, reverse ? 1 : t);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        float at = reverse ? 1 - t : t;
        set(lo, at);
        set(hi, at);
        handle->SetAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->rect();
    Vector2 local = area->ScreenToLocal(e.position);
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // With xMin -100 and width 200, a local x of 50 gives 0.75, which RightToLeft turns into 0.25.
    // An area without size gives 0 before that reversal.
    float t = vertical ? (r.height > 0 ? (local.y - r.yMin()) / r.height : 0)
                       : (r.width > 0 ? (local.x - r.xMin()) / r.width : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Stores directly instead of through Set, so enabling raises no event and the anchors are
    // refreshed even when the value was already in range.
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable() && e.button == 0) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable() && e.button == 0) FollowPointer(e);
}

}  // namespace hw
