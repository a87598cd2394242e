#pragma once
// CharacterController: an upright capsule moved by Move(delta), not by forces.
//
// Move slides along walls, climbs steps up to stepOffset (only from the ground),
// walks up slopes up to slopeLimit degrees and slides down steeper ones (where
// it is not grounded). A move is three sweeps: up (by the step height when
// walking), across, down. It stops min(skinWidth, 0.02) short of surfaces.
// Every collider touched during a Move (the ground included) is reported once
// to OnControllerColliderHit of the components on the controller's object,
// after the move, with the direction of the sweep that met it. Triggers are not obstacles; the controller counts as a moving body
// for trigger reports, which come with the next fixed step. Dynamic bodies
// block the controller and collide with it; it never pushes them by itself.
//
// The capsule is `height` end to end around `center` (in the object's space,
// scaled by its transform), always upright; radius scales with the larger of
// the x and z scales. Colliders on the controller's object and its children
// are never obstacles to it.

#include "platform/physics/Collider.h"

namespace hw {

// Bits returned by Move.
struct CollisionFlags {
    static constexpr int None = 0;
    static constexpr int Sides = 1;
    static constexpr int Above = 2;
    static constexpr int Below = 4;
};

class CharacterController : public Collider {
public:
    using Super = Collider;
    static void Bind(TypeBuilder<CharacterController>& b);

    // Returns CollisionFlags bits. Does nothing (returns None) while disabled,
    // inactive, or for moves shorter than minMoveDistance; a non-finite delta
    // is refused with a warning.
    int Move(Vector3 motion);
    // Moves at `speed` (its y is ignored) for this frame's deltaTime under
    // Physics::gravity. Returns isGrounded.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return (collisionFlags_ & CollisionFlags::Below) != 0; }
    int collisionFlags() const { return collisionFlags_; }
    // The last Move's displacement over the frame's deltaTime.
    Vector3 velocity() const { return velocity_; }

    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float h);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float w);
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float d);

    ColliderShape shape() const override;

    void OnDisable() override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 center_{};
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;

    int collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{};
    float fallSpeed_ = 0;  // SimpleMove's accumulated gravity
    bool moving_ = false;  // a hit handler calling Move again is refused
};

}  // namespace hw
