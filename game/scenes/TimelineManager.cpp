/*
 * Switches on the player, the touch controls and the objective display through GameManager, then
 * switches off its own object.
 */
#include "game/scenes/TimelineManager.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/store/GameManager.h"

void TimelineManager::Bind(hw::TypeBuilder<TimelineManager>& b) {
    b.Method("StartGameplay", &TimelineManager::StartGameplay);
    b.Singleton<GameManager>();
}

void TimelineManager::StartGameplay() {
    if (GameManager* manager = GameManager::Instance.Get()) {
        for (hw::SceneObject* shown : {manager->WholePlayerObject.Get(),
                                       manager->TouchControls_Canvas.Get(),
                                       manager->ObjectiveCanvas.Get()})
            if (shown) shown->SetActive(true);
    }
    // Stands outside the manager check, so this object goes inactive even when there is no
    // GameManager.
    gameObject()->SetActive(false);
}
