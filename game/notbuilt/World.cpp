// Placeholders of the world subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/world/CityPointsManager.h"
#include "game/world/CivilianController.h"
#include "game/world/NPCManager.h"

// CityPointsManager

hw::Vector3 Hestrel::CityPointsManager::GetRandomSpawnPoint() {
    hw::Debug::LogWarning("not built yet: CityPointsManager::GetRandomSpawnPoint");
    // The empty braces give a value-initialised Vector3. The caller can't tell it from a real
    // spawn point, so the logged warning is the only sign that no point was picked.
    return {};
}

hw::Transform* Hestrel::CityPointsManager::GetRandomTargetPoint() {
    hw::Debug::LogWarning("not built yet: CityPointsManager::GetRandomTargetPoint");
    // For a pointer return type the empty braces mean nullptr, so a caller has to test the result
    // before using it as a walking target.
    return {};
}

hw::Transform* Hestrel::CityPointsManager::GetRandomDoor() {
    hw::Debug::LogWarning("not built yet: CityPointsManager::GetRandomDoor");
    // Null here too: no door is offered, and a caller that passes the result on hands over a null
    // Transform.
    return {};
}

void Hestrel::CityPointsManager::Awake() {
    hw::Debug::LogWarning("not built yet: CityPointsManager::Awake");
}

// CivilianController

void Hestrel::CivilianController::SpeakwithHero() {
    hw::Debug::LogWarning("not built yet: CivilianController::SpeakwithHero");
}

// The door isn't looked at, so the null that GetRandomDoor returns can be passed in without harm.
void Hestrel::CivilianController::GoToHome(hw::Transform* /*homeDoor*/) {
    hw::Debug::LogWarning("not built yet: CivilianController::GoToHome");
}

void Hestrel::CivilianController::OutFromHome() {
    hw::Debug::LogWarning("not built yet: CivilianController::OutFromHome");
}

void Hestrel::CivilianController::GoSomewhere() {
    hw::Debug::LogWarning("not built yet: CivilianController::GoSomewhere");
}

hw::Routine Hestrel::CivilianController::SetTargetAndWalk() {
    hw::Debug::LogWarning("not built yet: CivilianController::SetTargetAndWalk");
    // This statement is what makes the function a coroutine. Without a co_return or co_await the
    // body would be an ordinary function that has to return a Routine object itself. There is no
    // wait before it, so the routine ends as soon as its body has run.
    co_return;
}

void Hestrel::CivilianController::OnEnable() {
    hw::Debug::LogWarning("not built yet: CivilianController::OnEnable");
}

void Hestrel::CivilianController::Start() {
    hw::Debug::LogWarning("not built yet: CivilianController::Start");
}

void Hestrel::CivilianController::Update() {
    // One flag serves all civilians, so a crowd of them shares a single warned state instead of
    // each one keeping its own.
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: CivilianController::Update");
}

void Hestrel::CivilianController::OnTriggerExit(hw::Collider* /*other*/) {
    hw::Debug::LogWarning("not built yet: CivilianController::OnTriggerExit");
}

// Unlike SetTargetAndWalk this is a plain void function, so it runs to its end at the call and
// there is no routine to start or wait for.
void Hestrel::CivilianController::SetTargetAndWalkToHome(hw::Transform* /*home*/) {
    hw::Debug::LogWarning("not built yet: CivilianController::SetTargetAndWalkToHome");
}

// NPCManager

void Hestrel::NPCManager::CheckTimeAndDecide() {
    hw::Debug::LogWarning("not built yet: NPCManager::CheckTimeAndDecide");
}

void Hestrel::NPCManager::Awake() {
    hw::Debug::LogWarning("not built yet: NPCManager::Awake");
}

void Hestrel::NPCManager::Start() {
    hw::Debug::LogWarning("not built yet: NPCManager::Start");
}
