#pragma once
// InputHandler: tap-to-interact. A touch shorter than swipeThreshold sweeps a sphere 4 units
// into the scene and interacts with the nearest tappable object; one that began on an
// on-screen button or stick is left to that control. A second handler removes its own object.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class InputHandler : public hw::Component {
public:
    static inline hw::Ref<InputHandler> Instance;

    float _radius = 0;
    hw::LayerMask _mask;
    bool canClick = true;
    hw::Vector2 touchStartPos;
    hw::Vector2 touchEndPos;
    float swipeThreshold = 50;

    void SetClickability(bool state);

    void Awake() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<InputHandler>& b);

private:
    bool startedOnControl = false;
    void HandleTap();
};
