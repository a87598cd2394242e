// Placeholders of the world subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/world/DayNightManager.h"

// DayNightManager

void Hestrel::DayNightManager::ChangeTime() {
    hw::Debug::LogWarning("not built yet: DayNightManager::ChangeTime");
}

void Hestrel::DayNightManager::Sleep() {
    hw::Debug::LogWarning("not built yet: DayNightManager::Sleep");
}

void Hestrel::DayNightManager::Awake() {
    hw::Debug::LogWarning("not built yet: DayNightManager::Awake");
}

void Hestrel::DayNightManager::Start() {
    hw::Debug::LogWarning("not built yet: DayNightManager::Start");
}

void Hestrel::DayNightManager::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: DayNightManager::Update");
}
