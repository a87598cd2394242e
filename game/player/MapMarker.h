#pragma once
// MapMarker: the player's arrow on the full map. The map is a fixed top-down camera drawn
// into an image; the arrow, a child of that image, stands where the player stands in the
// picture and points where they face. Off the picture it waits at its edge.

#include "platform/objects/Component.h"

namespace hw {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class MapMarker : public hw::Component {
public:
    hw::Ref<hw::Transform> player;
    hw::Ref<hw::Camera> mapCamera;  // orthographic, looking down on the map's picture

    void LateUpdate() override;

    static void Bind(hw::TypeBuilder<MapMarker>& b);
};

}  // namespace Hestrel
