/*
 * Keeps a list of the player colliders now in the trigger and turns its changes between empty and
 * occupied into animator triggers. Enter and exit events edit the list, while Update catches
 * colliders that vanish without an exit. Closing goes through a delayed routine that a new arrival
 * cancels, so the list, its count and the routine handle must change together.
 */
#include "game/interaction/DoorController.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/objects/Routine.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/Collider.h"

void DoorController::Bind(hw::TypeBuilder<DoorController>& b) {
    b.Field("doorAnimator", &DoorController::doorAnimator).Required();
    b.Field("openTrigger", &DoorController::openTrigger);
    b.Field("closeTrigger", &DoorController::closeTrigger);
    b.Field("objectsInsideTrigger", &DoorController::objectsInsideTrigger);
    // closeDoorRoutine (hw::RoutineHandle) is run-time state with no scene form.
}

void DoorController::OnTriggerEnter(hw::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    // Stale entries go first. If that empties the list, the count is 0 again and this arrival
    // counts as the first, so the door is told to open.
    ForgetAbsent();
    const bool known = std::any_of(inside.begin(), inside.end(),
                                   [other](const hw::Ref<hw::Collider>& c) { return c.Get() == other; });
    if (known) return;
    inside.emplace_back(other);
    const bool wasEmpty = objectsInsideTrigger == 0;
    objectsInsideTrigger = static_cast<int>(inside.size());
    if (wasEmpty) OpenDoor();
}

void DoorController::OnTriggerExit(hw::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    const auto before = inside.size();
    inside.erase(std::remove_if(inside.begin(), inside.end(),
                                [other](const hw::Ref<hw::Collider>& c) { return c.Get() == other; }),
                 inside.end());
    const bool left = inside.size() < before;
    // This also refreshes the count. When the only collider leaves, the erase above has already
    // emptied the list, so ForgetAbsent returns false and `left` alone starts the closing.
    const bool forgot = ForgetAbsent();
    // A leave without a matching enter (the door enabled with the player inside) changes nothing.
    if (!left && !forgot) return;
    if (objectsInsideTrigger == 0) CloseLater();
}

void DoorController::Update() {
    if (ForgetAbsent()) CloseLater();
}

bool DoorController::ForgetAbsent() {
    const bool had = !inside.empty();
    inside.erase(std::remove_if(inside.begin(), inside.end(),
                                [](const hw::Ref<hw::Collider>& c) { return !c || !c->isActiveAndEnabled(); }),
                 inside.end());
    objectsInsideTrigger = static_cast<int>(inside.size());
    // True only on the change from occupied to empty, so Update starts one closing, not a new one
    // each frame.
    return had && inside.empty();
}

void DoorController::CloseLater() {
    // Restarting the wait makes the half second count from the latest departure.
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
