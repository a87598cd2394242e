// Placeholders of the core subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/core/AdvancedGameManager.h"
#include "game/notbuilt/NotBuilt.h"

// AdvancedGameManager

void Hestrel::AdvancedGameManager::UpdatePlayerValues() {
    hw::Debug::LogWarning("not built yet: AdvancedGameManager::UpdatePlayerValues");
}

void Hestrel::AdvancedGameManager::Set_ProfileName(std::string /*Name*/) {
    hw::Debug::LogWarning("not built yet: AdvancedGameManager::Set_ProfileName");
}

void Hestrel::AdvancedGameManager::Spend(int /*price*/) {
    hw::Debug::LogWarning("not built yet: AdvancedGameManager::Spend");
}

void Hestrel::AdvancedGameManager::Get(CollactableType /*type*/, int /*amount*/) {
    hw::Debug::LogWarning("not built yet: AdvancedGameManager::Get");
}

void Hestrel::AdvancedGameManager::DailyStart() {
    hw::Debug::LogWarning("not built yet: AdvancedGameManager::DailyStart");
}

void Hestrel::AdvancedGameManager::Awake() {
    hw::Debug::LogWarning("not built yet: AdvancedGameManager::Awake");
}

void Hestrel::AdvancedGameManager::Start() {
    hw::Debug::LogWarning("not built yet: AdvancedGameManager::Start");
}
