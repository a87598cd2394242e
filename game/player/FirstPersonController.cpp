/*
 * Drives the player's body from the keyboard and keeps it facing where the camera looks. Update
 * runs the jump and gravity, then the ground check, then the move; the steps share
 * _verticalVelocity and Grounded, so their order decides which frame's values each one sees.
 * LateUpdate then copies the camera's heading to the body. Attack and FireRayCast both start the
 * same delayed strike, a short ray from the camera that breaks a BrokenItem.
 */
#include "game/player/FirstPersonController.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

#include "game/chase/BrokenItem.h"
#include "game/hud/AudioManager.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

void FirstPersonController::Awake() { Instance = this; }

void FirstPersonController::Start() { _controller = gameObject()->GetComponent<hw::CharacterController>(); }

void FirstPersonController::Update() {
    // The jump step reads the ground flag of the previous frame on purpose.
    JumpAndGravity();
    GroundedCheck();
    Move();
}

void FirstPersonController::LateUpdate() { RotationUpdate(); }

void FirstPersonController::JumpAndGravity() {
    if (hw::Input::GetKeyUp(hw::KeyCode::Space)) Jump();
    // A small constant push keeps the body on slopes without building up speed.
    if (Grounded && _verticalVelocity < 0) _verticalVelocity = -2;
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * hw::Time::deltaTime();
}

void FirstPersonController::Jump() {
    if (!canJump) return;
    // The take-off speed that just reaches JumpHeight, from v² = 2gh: 1.2 * -2 * -15 is 36, so 6
    // units per second. Gravity has to be negative, or the root is taken of a negative number.
    _verticalVelocity = std::sqrt(JumpHeight * -2 * Gravity);
    Grounded = false;
    if (AudioManager::Instance) AudioManager::Instance->Play_Jump();
    if (animator) animator->SetTrigger("Jump");
    StartRoutine(JumpCooldown());
}

// Blocks Jump for one second. The flag is set to true at the end whatever it was in between, so a
// false written to canJump from elsewhere during the wait does not last.
hw::Routine FirstPersonController::JumpCooldown() {
    canJump = false;
    co_await hw::WaitForSeconds{1};
    canJump = true;
}

void FirstPersonController::GroundedCheck() {
    hw::Vector3 p = transform()->position();
    // A negative offset lifts the centre: with -0.14 and a radius of 0.5 the sphere sits 0.14
    // above the body's position and reaches 0.36 below it. Triggers are ignored, so standing in a
    // trigger volume does not count as ground.
    hw::Vector3 centre(p.x, p.y - GroundedOffset, p.z);
    Grounded = hw::Physics::CheckSphere(centre, GroundedRadius, GroundLayers,
                                        hw::QueryTriggerInteraction::Ignore);
}

void FirstPersonController::Move() {
    // The keys as they are, not eased: any input walks at full speed, so an eased axis
    // would carry the body on for a third of a second after the key is let go.
    _input = hw::Vector2(hw::Input::GetAxisRaw("Horizontal"), hw::Input::GetAxisRaw("Vertical"));
    bool hasInput = _input.sqrMagnitude() >= 1e-10f;
    float targetSpeed = hasInput ? MoveSpeed : 0;
    isRunning = hw::Input::GetKey(hw::KeyCode::LeftShift);
    if (isRunning) targetSpeed = SprintSpeed;

    float dt = hw::Time::deltaTime();
    // Closes a share of the gap each frame: at 0.02 s and a rate of 10 that is a fifth, so from
    // rest towards 4 the speed goes 0.8, then 1.44.
    _speed = hw::Mathf::Lerp(_speed, targetSpeed, dt * SpeedChangeRate);
    // Halves go to the even neighbour, as the default rounding mode does.
    _speed = std::nearbyint(_speed * 1000.0f) / 1000.0f;

    hw::Vector3 direction;
    // Without input the direction stays zero and the body stops at once, whatever is left in
    // _speed; the easing shows only while a direction is held.
    if (hasInput) {
        // Built on the body's own axes, so forward is the heading that RotationUpdate last set.
        // Normalizing keeps a diagonal from being faster: input (1, 1) has length 1.41 but moves
        // at the same _speed.
        hw::Vector3 wish = transform()->right() * _input.x + transform()->forward() * _input.y;
        if (wish.magnitude() > 1e-5f) direction = wish.normalized();
    }
    if (animator) animator->SetBool("IsWalking", hasInput);
    if (!_controller) return;
    // Walking and falling go into a single move, both scaled by the frame time: at speed 4,
    // vertical velocity -2 and 0.02 s that is 0.08 along the ground and 0.04 down.
    _controller->Move(direction * (_speed * dt) + hw::Vector3(0, _verticalVelocity * dt, 0));
}

void FirstPersonController::RotationUpdate() {
    if (!Camera) return;
    hw::Vector3 own = transform()->eulerAngles();
    // Only the heading is taken over. The body keeps its own pitch and roll, so looking up or down
    // does not tilt it.
    transform()->SetEulerAngles(hw::Vector3(own.x, Camera->transform()->eulerAngles().y, own.z));
}

// Refused while a box is carried. FireRayCast starts the same strike without this check and
// without the animation.
void FirstPersonController::Attack() {
    if (HeroPlayerScript::Instance && HeroPlayerScript::Instance->isHoldingBox) return;
    if (animator) animator->SetTrigger("Attack");
    StartRoutine(DelayedStrike());
}

void FirstPersonController::FireRayCast() { StartRoutine(DelayedStrike()); }

hw::Routine FirstPersonController::DelayedStrike() {
    co_await hw::WaitForSeconds{0.5f};
    // Checked after the wait, since the camera object may have gone in the meantime. The aim is
    // also read only now, so the strike goes where the camera points half a second after the call.
    if (!Camera) co_return;
    hw::Transform* eye = Camera->transform();
    hw::RaycastHit hit;
    if (!hw::Physics::Raycast(eye->position(), eye->forward().normalized(), hit, 2)) co_return;
    if (!hit.collider) co_return;
    // Only the collider the ray reports within 2 units is looked at, and the BrokenItem has to sit
    // on that collider's own object.
    if (BrokenItem* plate = hit.collider->gameObject()->GetComponent<BrokenItem>()) plate->BreakPlate();
}

void FirstPersonController::Bind(hw::TypeBuilder<FirstPersonController>& b) {
    b.Field("MoveSpeed", &FirstPersonController::MoveSpeed);
    b.Field("SprintSpeed", &FirstPersonController::SprintSpeed);
    b.Field("RotationSpeed", &FirstPersonController::RotationSpeed);
    b.Field("SpeedChangeRate", &FirstPersonController::SpeedChangeRate);
    b.Field("JumpHeight", &FirstPersonController::JumpHeight);
    b.Field("Gravity", &FirstPersonController::Gravity);
    b.Field("JumpTimeout", &FirstPersonController::JumpTimeout);
    b.Field("FallTimeout", &FirstPersonController::FallTimeout);
    b.Field("Grounded", &FirstPersonController::Grounded);
    b.Field("GroundedOffset", &FirstPersonController::GroundedOffset);
    b.Field("GroundedRadius", &FirstPersonController::GroundedRadius);
    b.Field("GroundLayers", &FirstPersonController::GroundLayers);
    b.Field("TopClamp", &FirstPersonController::TopClamp);
    b.Field("BottomClamp", &FirstPersonController::BottomClamp);
    b.Field("_speed", &FirstPersonController::_speed);
    b.Field("_verticalVelocity", &FirstPersonController::_verticalVelocity);
    b.Field("_terminalVelocity", &FirstPersonController::_terminalVelocity);
    b.Field("_controller", &FirstPersonController::_controller);
    b.Field("Camera", &FirstPersonController::Camera).Required();
    b.Field("canJump", &FirstPersonController::canJump);
    b.Field("isRunning", &FirstPersonController::isRunning);
    b.Field("animator", &FirstPersonController::animator).Required();
    b.Field("_input", &FirstPersonController::_input);
    b.Method("Jump", &FirstPersonController::Jump);
    b.Method("Attack", &FirstPersonController::Attack);
    b.Method("FireRayCast", &FirstPersonController::FireRayCast);
    // The managers the methods above reach through Instance: the hero for the box check in Attack,
    // the audio manager for the jump sound.
    b.Singleton<HeroPlayerScript>();
    b.Singleton<AudioManager>();
}

}  // namespace Hestrel
