#pragma once
// Minimap: a top-down camera following the player, zoomed between sizes 30 and 70.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class Minimap : public hw::Component {
public:
    // The zoom's orthographic sizes, stepped by kZoomStep.
    static constexpr float kSmallest = 30;
    static constexpr float kLargest = 70;
    static constexpr float kZoomStep = 5;

    hw::Ref<hw::Transform> player;

    void Click_ZoomIn();
    void Click_ZoomOut();

    void LateUpdate() override;

    static void Bind(hw::TypeBuilder<Minimap>& b);
};

}  // namespace Hestrel
