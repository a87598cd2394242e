#pragma once
// BoxScript: a loose object picked up into the hands, carried in front of the camera and
// dropped with a push. One box at a time.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace hw {
class Collider;
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class BoxScript : public hw::Component {
public:
    bool isHolding = false;
    hw::Ref<hw::Rigidbody> rigidbody;
    hw::Vector3 initialSize;
    hw::Vector3 initialPosition;
    hw::Ref<hw::Transform> MyNewTransform;

private:
    hw::Ref<hw::Collider> objectCollider;

public:
    void Interact();

    void Start() override;
    // A box destroyed in the hands (a scene event, a reload) lets the hands go, or the hero
    // could never pick up another.
    void OnDestroy() override;

    static void Bind(hw::TypeBuilder<BoxScript>& b);
};

}  // namespace Hestrel
