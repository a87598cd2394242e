#pragma once
// LookPad: an on-screen area that turns the view. A finger (or the mouse)
// dragged across it adds its motion this frame, times `sensitivity` per
// pixel, to two axes of the input layer ("Mouse X" and "Mouse Y" by default,
// so the look code reads one axis whatever the device).

#include <string>

#include "platform/objects/Component.h"
#include "platform/ui/EventHandlers.h"

namespace hw {

template <class T>
class TypeBuilder;

class LookPad : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    static void Bind(TypeBuilder<LookPad>& b);

    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f;

    bool held() const { return pointer_ != kNone; }

    void OnDisable() override { pointer_ = kNone; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    static constexpr int kNone = -1000;
    int pointer_ = kNone;
};

}  // namespace hw
