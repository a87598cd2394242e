/*
 * Turns a sideways bump of the character controller into an impulse on the body it hit, once
 * kinematic bodies, bodies on other layers and bodies underfoot are filtered out.
 */
#include "game/player/BasicRigidBodyPush.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Rigidbody.h"

namespace Hestrel {

void BasicRigidBodyPush::OnControllerColliderHit(const hw::ControllerColliderHit& hit) {
    if (!canPush) return;
    hw::Rigidbody* body = hit.rigidbody;
    if (!body || body->isKinematic()) return;
    if (!pushLayers.Contains(body->gameObject()->layer())) return;
    // What lies underneath the player is stood on, not pushed.
    if (hit.moveDirection.y < -0.3f) return;
    // The vertical part is dropped: a move of (0.6, -0.2, 0.8) pushes along (0.6, 0, 0.8) times
    // strength.
    hw::Vector3 push(hit.moveDirection.x, 0, hit.moveDirection.z);
    body->AddForce(push * strength, hw::ForceMode::Impulse);
}

void BasicRigidBodyPush::Bind(hw::TypeBuilder<BasicRigidBodyPush>& b) {
    b.Field("pushLayers", &BasicRigidBodyPush::pushLayers);
    b.Field("canPush", &BasicRigidBodyPush::canPush);
    b.Field("strength", &BasicRigidBodyPush::strength);
}

}  // namespace Hestrel
