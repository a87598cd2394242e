#pragma once
// FirstPersonController: walks, sprints, jumps (1 s cooldown) and falls the player's body on
// its character controller, and keeps the body's heading on the camera's. In the chase it
// also offers the cat's delayed swat. Disabled, nothing of it runs.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"

namespace hw {
class Animator;
class CharacterController;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class FirstPersonController : public hw::Component {
public:
    static inline hw::Ref<FirstPersonController> Instance;

    float MoveSpeed = 4;
    float SprintSpeed = 6;
    float RotationSpeed = 1;
    float SpeedChangeRate = 10;
    float JumpHeight = 1.2f;
    float Gravity = -15;
    float JumpTimeout = 0.1f;
    float FallTimeout = 0.15f;
    bool Grounded = true;
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.5f;
    hw::LayerMask GroundLayers;
    float TopClamp = 90;
    float BottomClamp = -90;
    float _speed = 0;
    float _verticalVelocity = 0;
    float _terminalVelocity = 53;
    hw::Ref<hw::CharacterController> _controller;
    hw::Ref<hw::SceneObject> Camera;
    bool canJump = true;
    bool isRunning = false;
    hw::Ref<hw::Animator> animator;
    hw::Vector2 _input;

    void Jump();
    void Attack();
    void FireRayCast();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Bind(hw::TypeBuilder<FirstPersonController>& b);

private:
    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void RotationUpdate();
    hw::Routine JumpCooldown();
    hw::Routine DelayedStrike();
};

}  // namespace Hestrel
