#include "game/scenes/TimelineManager.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/store/GameManager.h"

void TimelineManager::Bind(hw::TypeBuilder<TimelineManager>& b) {
    b.Method("StartGameplay", &TimelineManager::StartGameplay);
    b.Singleton<GameManager>();
}
