#pragma once
// What a collision report carries. Valid during the call that receives it;
// keep Refs, not the pointers, beyond it.

#include <vector>

#include "platform/math/Vector3.h"

namespace hw {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider toward the receiver
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    // The other side of the contact.
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other side's velocity minus the receiver's, just before the contact.
    Vector3 relativeVelocity;
    // Total impulse the contact applied to the receiver in that step.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
};

}  // namespace hw
