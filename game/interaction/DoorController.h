#pragma once
// DoorController: an automatic door. It opens when the first "Player" collider enters its
// trigger and closes 0.5 s after the last one leaves. objectsInsideTrigger counts each
// collider once: one switched off inside (the player's colliders are, briefly, when a box
// is dropped) reports no leave and enters afresh when it comes back on, so the door keeps
// the colliders themselves and lets go of any that is switched off or gone.

#include <string>
#include <vector>

#include "platform/objects/Component.h"

namespace hw {
class Animator;
class Collider;
template <class T>
class TypeBuilder;
}  // namespace hw

class DoorController : public hw::Component {
public:
    hw::Ref<hw::Animator> doorAnimator;
    std::string openTrigger = "Open";
    std::string closeTrigger = "Close";

private:
    int objectsInsideTrigger = 0;
    hw::RoutineHandle closeDoorRoutine;
    std::vector<hw::Ref<hw::Collider>> inside;

public:
    void OnTriggerEnter(hw::Collider* other) override;
    void OnTriggerExit(hw::Collider* other) override;
    void Update() override;

    static void Bind(hw::TypeBuilder<DoorController>& b);

private:
    void OpenDoor();
    void CloseLater();
    // Drops colliders that are gone or switched off; true when that emptied the trigger.
    bool ForgetAbsent();
    hw::Routine CloseDoorAfterDelay(float delay);
};
