#pragma once
// Slider: a value between minValue and maxValue (whole numbers when asked),
// set by pressing or dragging along it. Its fill rect stretches from the
// start to the value and its handle sits at the value, both by anchors.
// The press point maps onto the handle's parent rect (or the fill's, or its own).
// SetValue reports a change; scene files, copies and SetValueWithoutNotify do not.

#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace hw {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
public:
    using Super = Selectable;
    static void Bind(TypeBuilder<Slider>& b);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    ValueEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace hw
