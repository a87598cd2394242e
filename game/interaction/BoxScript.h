#pragma once
// BoxScript: a loose object picked up into the hands, carried in front of the camera and
// dropped with a push. One box at a time. A dropped box is let go upright at the height
// the hands hold it, a step ahead of the player, short of any wall, door or furniture in the way, and falls
// onto the nearest surface below: it never starts inside or beyond something solid.

#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
class Collider;
class Rigidbody;
class Sequence;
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

private:
    struct Pose {
        hw::Vector3 position;
        hw::Quaternion rotation;
    };
    std::shared_ptr<hw::Sequence> liftTween_;  // the move into the hands, cut short by a drop

    // Where the box is let go, from the eyes that carry it.
    Pose DropPose(const hw::Transform& eyes, const hw::SceneObject* carrier) const;
};

}  // namespace Hestrel
