// Placeholders of the interaction subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorController.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/notbuilt/NotBuilt.h"

// DoorScript

void Hestrel::DoorScript::TryToOpen() {
    hw::Debug::LogWarning("not built yet: DoorScript::TryToOpen");
}

void Hestrel::DoorScript::UnlockAndOpen() {
    hw::Debug::LogWarning("not built yet: DoorScript::UnlockAndOpen");
}

void Hestrel::DoorScript::Start() {
    hw::Debug::LogWarning("not built yet: DoorScript::Start");
}

hw::Routine Hestrel::DoorScript::OpenTheDoor() {
    hw::Debug::LogWarning("not built yet: DoorScript::OpenTheDoor");
    co_return;
}

// DoorController

void DoorController::OnTriggerEnter(hw::Collider* /*other*/) {
    hw::Debug::LogWarning("not built yet: DoorController::OnTriggerEnter");
}

void DoorController::OnTriggerExit(hw::Collider* /*other*/) {
    hw::Debug::LogWarning("not built yet: DoorController::OnTriggerExit");
}

void DoorController::OpenDoor() {
    hw::Debug::LogWarning("not built yet: DoorController::OpenDoor");
}

hw::Routine DoorController::CloseDoorAfterDelay(float /*delay*/) {
    hw::Debug::LogWarning("not built yet: DoorController::CloseDoorAfterDelay");
    co_return;
}

// DrawerScript

void Hestrel::DrawerScript::Interact() {
    hw::Debug::LogWarning("not built yet: DrawerScript::Interact");
}

void Hestrel::DrawerScript::Start() {
    hw::Debug::LogWarning("not built yet: DrawerScript::Start");
}

// CabinetScript

void Hestrel::CabinetScript::Open() {
    hw::Debug::LogWarning("not built yet: CabinetScript::Open");
}

void Hestrel::CabinetScript::Start() {
    hw::Debug::LogWarning("not built yet: CabinetScript::Start");
}

// BoxScript

void Hestrel::BoxScript::Interact() {
    hw::Debug::LogWarning("not built yet: BoxScript::Interact");
}

void Hestrel::BoxScript::Start() {
    hw::Debug::LogWarning("not built yet: BoxScript::Start");
}
