/*
 * Ends the fly-over, either on a skip found in Update or through a call to StartGameplay, and
 * switches on the player, touch controls and objective canvas. Start must hand the saved key to
 * skip_ before Update polls it.
 */
#include "game/scenes/TimelineManager.h"

#include "platform/animation/Animation.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

#include "game/core/SaveKeys.h"
#include "game/store/GameManager.h"

void TimelineManager::Bind(hw::TypeBuilder<TimelineManager>& b) {
    b.Field("skipHint", &TimelineManager::skipHint);
    b.Method("StartGameplay", &TimelineManager::StartGameplay);
    b.Singleton<GameManager>();
}

void TimelineManager::Awake() { Instance = this; }

void TimelineManager::Start() { skip_.Begin(game::SaveKeys::SeenFlyOver, skipHint); }

void TimelineManager::Update() {
    // The scene behind the cutscene is the one already running.
    if (!skip_.Skipped()) return;
    if (hw::Animation* clip = gameObject()->GetComponent<hw::Animation>()) clip->Stop();
    StartGameplay();
}

void TimelineManager::StartGameplay() {
    // Both endings pass through here, so a skipped fly-over is remembered like one that ran out.
    skip_.End();
    if (GameManager* manager = GameManager::Instance.Get()) {
        for (hw::SceneObject* shown : {manager->WholePlayerObject.Get(),
                                       manager->TouchControls_Canvas.Get(),
                                       manager->ObjectiveCanvas.Get()})
            if (shown) shown->SetActive(true);
    }
    gameObject()->SetActive(false);
    // Cleared only while it still points here, so a newer instance's registration survives.
    if (Instance.Get() == this) Instance = nullptr;
}
