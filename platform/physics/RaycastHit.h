#pragma once
// One hit of a ray or sphere query. The pointers are good for the current frame.

#include "platform/math/Vector3.h"

namespace hw {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
};

}  // namespace hw
