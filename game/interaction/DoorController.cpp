#include "game/interaction/DoorController.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/routine/Routine.h"

void DoorController::Bind(hw::TypeBuilder<DoorController>& b) {
    b.Field("doorAnimator", &DoorController::doorAnimator).Required();
    b.Field("openTrigger", &DoorController::openTrigger);
    b.Field("closeTrigger", &DoorController::closeTrigger);
    b.Field("objectsInsideTrigger", &DoorController::objectsInsideTrigger);
    // closeDoorRoutine (hw::RoutineHandle) is run-time state with no scene form.
}

void DoorController::OnTriggerEnter(hw::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (objectsInsideTrigger++ == 0) OpenDoor();
}

void DoorController::OnTriggerExit(hw::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    // A leave without a matching enter (the door enabled with the player inside) must not
    // drive the count below zero and keep the door from ever opening again.
    if (objectsInsideTrigger > 0) --objectsInsideTrigger;
    if (objectsInsideTrigger != 0) return;
    if (closeDoorRoutine) StopRoutine(closeDoorRoutine);
    closeDoorRoutine = StartRoutine(CloseDoorAfterDelay(0.5f));
}

void DoorController::OpenDoor() {
    if (closeDoorRoutine) {
        StopRoutine(closeDoorRoutine);
        closeDoorRoutine = {};
    }
    if (auto* animator = doorAnimator.Get()) animator->SetTrigger(openTrigger);
}

hw::Routine DoorController::CloseDoorAfterDelay(float delay) {
    co_await hw::WaitForSeconds{delay};
    if (auto* animator = doorAnimator.Get()) animator->SetTrigger(closeTrigger);
}
