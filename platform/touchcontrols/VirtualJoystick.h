#pragma once
// VirtualJoystick: an on-screen stick on a UI element. A finger (or the
// mouse) pressed inside it and dragged sets two axes of the input layer to
// its offset from the element's centre over `radius` (canvas units; 0 means
// half the element's smaller side), clamped to the unit circle, zero inside
// the dead zone. Letting go, or disabling the stick, returns them to 0. The
// optional handle follows the finger. One finger at a time holds it.
// The element needs a Graphic that takes pointers (an invisible one will do).

#include <string>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace hw {

template <class T>
class TypeBuilder;
class RectTransform;

class VirtualJoystick : public Component,
                        public PointerDownHandler,
                        public DragHandler,
                        public PointerUpHandler {
public:
    static void Bind(TypeBuilder<VirtualJoystick>& b);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 0;
    float deadZone = 0.1f;
    Ref<RectTransform> handle;

    Vector2 value() const { return value_; }
    bool held() const { return pointer_ != kNone; }

    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    static constexpr int kNone = -1000;
    void Follow(Vector2 screenPoint);
    void Release();
    void Publish();

    Vector2 value_;
    int pointer_ = kNone;
};

}  // namespace hw
