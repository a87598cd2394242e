#pragma once
// DoorController: an automatic door. It opens when the first "Player" collider enters its
// trigger and closes 0.5 s after the last one leaves.

#include <string>

#include "platform/core/Component.h"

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

public:
    void OnTriggerEnter(hw::Collider* other) override;
    void OnTriggerExit(hw::Collider* other) override;

    static void Bind(hw::TypeBuilder<DoorController>& b);

private:
    void OpenDoor();
    hw::Routine CloseDoorAfterDelay(float delay);
};
