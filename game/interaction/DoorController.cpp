#include "game/interaction/DoorController.h"

#include "platform/animation/Animator.h"
#include "platform/reflect/TypeBuilder.h"

void DoorController::Bind(hw::TypeBuilder<DoorController>& b) {
    b.Field("doorAnimator", &DoorController::doorAnimator).Required();
    b.Field("openTrigger", &DoorController::openTrigger);
    b.Field("closeTrigger", &DoorController::closeTrigger);
    b.Field("objectsInsideTrigger", &DoorController::objectsInsideTrigger);
    // closeDoorRoutine (hw::RoutineHandle) is run-time state with no scene form.
}
