#include "game/player/FirstPersonController.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/hud/AudioManager.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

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
    b.Singleton<HeroPlayerScript>();
    b.Singleton<AudioManager>();
}

}  // namespace Hestrel
