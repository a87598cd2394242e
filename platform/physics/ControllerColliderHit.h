#pragma once
// A collider that a CharacterController touched during Move. Valid during the
// OnControllerColliderHit call only.

#include "platform/math/Vector3.h"

namespace hw {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Vector3 point;
    Vector3 normal;         // the surface's, pointing toward the controller
    // The direction of the sweep that met the collider: level for what it walks
    // into, straight down for what it stands on, up for what it bumps its head on.
    Vector3 moveDirection;
    float moveLength = 0;  // how far that pass had gone before the hit
};

}  // namespace hw
