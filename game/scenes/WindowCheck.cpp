/*
 * Runs the window tour as a chain of trigger contacts, camera routines and index steps.
 * OnTriggerEnter accepts the current window's trigger and starts WindowView, which borrows a
 * second camera for the view and ends in MoveOnFrom. That advances currentWindowIndex and calls
 * UpdateInstruction, which either names the next window or starts AwaitGameplay. isChecking is
 * held from the start of a view until MoveOnFrom, so views cannot overlap.
 */
#include "game/scenes/WindowCheck.h"

#include <string>

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include "game/core/SaveKeys.h"
#include "game/scenes/NavmeshPathDraw.h"
#include "game/store/GameManager.h"

void WindowCheck::Bind(hw::TypeBuilder<WindowCheck>& b) {
    b.Field("cameraTransform", &WindowCheck::cameraTransform).Required();
    b.Field("windowViewPositions", &WindowCheck::windowViewPositions);
    b.Field("windowTriggers", &WindowCheck::windowTriggers);
    b.Field("instructionText", &WindowCheck::instructionText).Required();
    b.Field("LoadingScreen", &WindowCheck::LoadingScreen).Required();
    b.Field("currentWindowIndex", &WindowCheck::currentWindowIndex);
    b.Field("isChecking", &WindowCheck::isChecking);
    b.Field("pathdraw", &WindowCheck::pathdraw).Required();
    b.Singleton<GameManager>();
}

namespace {

constexpr const char* kGameplay = "Gameplay";
constexpr float kGlideSeconds = 1;
// One view takes 1 s out, 3 s of holding and 1 s back, 5 s in all; the duration given in the
// header changes with these two values.
constexpr float kHoldSeconds = 3;

void SetActive(const hw::Ref<hw::SceneObject>& object, bool active) {
    if (hw::SceneObject* o = object.Get()) o->SetActive(active);
}

// The player camera the views leave from and return to; null only in a scene the
// loader would have refused.
hw::Transform* PlayerCamera() {
    GameManager* manager = GameManager::Instance.Get();
    hw::SceneObject* camera = manager ? manager->MainPlayerCamera.Get() : nullptr;
    return camera ? camera->transform() : nullptr;
}

}  // namespace

void WindowCheck::Start() {
    hw::PlayerPrefs::SetInt(game::SaveKeys::Cut, 1);
    hw::PlayerPrefs::Save();
    // The first window's trigger keeps whatever state the scene gave it.
    for (int i = 1; i < WindowCount(); ++i)
        SetActive(windowTriggers[static_cast<size_t>(i)], false);
    UpdateInstruction();
}

// Reads currentWindowIndex, so the index must be up to date before the call: 0 of 3 gives "Go to
// window 1 to check.", 3 of 3 starts the load. With no triggers at all, the call from Start goes
// straight to loading.
void WindowCheck::UpdateInstruction() {
    hw::Text* text = instructionText.Get();
    if (currentWindowIndex < WindowCount()) {
        if (text)
            text->text = "Go to window " + std::to_string(currentWindowIndex + 1) + " to check.";
        return;
    }
    if (text) text->text = "You have checked all windows!";
    if (GameManager* manager = GameManager::Instance.Get())
        SetActive(manager->TouchControls, false);
    SetActive(LoadingScreen, true);
    StartRoutine(AwaitGameplay());
}

void WindowCheck::OnTriggerEnter(hw::Collider* other) {
    if (!other || !other->CompareTag("WindowTrigger")) return;
    // The range test must come before the lookup below, which indexes windowTriggers. It also
    // turns away contacts with the last window's trigger, which stays active after its check.
    if (isChecking || currentWindowIndex >= WindowCount()) return;
    if (other->gameObject() != windowTriggers[static_cast<size_t>(currentWindowIndex)].Get())
        return;
    StartRoutine(WindowView(currentWindowIndex));
}

// With three windows, i = 1 gives next = 2: trigger 1 goes off, trigger 2 comes on and the guide
// points to it. For i = 2, next = 3 is past the end, so no trigger changes and the index becomes
// 3, which starts the loading.
void WindowCheck::MoveOnFrom(int i) {
    const auto next = static_cast<size_t>(i + 1);
    if (next < windowTriggers.size()) {
        SetActive(windowTriggers[next - 1], false);
        SetActive(windowTriggers[next], true);
        hw::SceneObject* trigger = windowTriggers[next].Get();
        if (NavmeshPathDraw* guide = pathdraw.Get(); guide && trigger)
            guide->destination = trigger->transform();
    }
    // Set before UpdateInstruction, which picks its text and the end of the tour from this index.
    currentWindowIndex = i + 1;
    UpdateInstruction();
    isChecking = false;
}

hw::Routine WindowCheck::WindowView(int i) {
    isChecking = true;
    const auto index = static_cast<size_t>(i);
    // The two lists may differ in length; a window past the end of the viewpoints gets null and
    // takes the error path below.
    hw::Transform* view =
        index < windowViewPositions.size() ? windowViewPositions[index].Get() : nullptr;
    hw::Transform* eye = PlayerCamera();
    hw::Transform* camera = cameraTransform.Get();
    if (!view || !eye || !camera) {
        hw::Debug::LogError("WindowCheck: window " + std::to_string(i + 1) +
                            " has no viewpoint or camera; counted as checked");
        // Moving on even here keeps the tour from stalling at this window, and also releases
        // isChecking.
        MoveOnFrom(i);
        co_return;
    }

    // Needs no null test: eye was found through this same manager, and nothing has waited since.
    GameManager* manager = GameManager::Instance.Get();
    SetActive(manager->MainPlayerCamera, false);
    SetActive(manager->TouchControls_Canvas, false);
    camera->gameObject()->SetActive(true);
    // Starts the view camera at the player camera's pose, so the change of camera shows no jump
    // before the glide.
    camera->SetPositionAndRotation(eye->position(), eye->rotation());

    hw::Tween::Move(camera, view->position(), kGlideSeconds)->SetEase(hw::Ease::InOutSine);
    hw::Tween::Rotate(camera, view->rotation(), kGlideSeconds)->SetEase(hw::Ease::InOutSine);
    // Waits 1 + 3 = 4 s, because the tweens run on their own and the hold begins when they finish.
    co_await hw::WaitForSeconds{kGlideSeconds + kHoldSeconds};

    // Both are read again after the wait: the way back ends where the player now stands.
    hw::Transform* back = PlayerCamera();
    if (hw::Transform* c = cameraTransform.Get(); c && back) {
        hw::Tween::Move(c, back->position(), kGlideSeconds);
        hw::Tween::Rotate(c, back->rotation(), kGlideSeconds);
    }
    co_await hw::WaitForSeconds{kGlideSeconds};

    // Looked up afresh, since the manager may have gone during the waits.
    if (GameManager* m = GameManager::Instance.Get()) {
        SetActive(m->MainPlayerCamera, true);
        SetActive(m->TouchControls_Canvas, true);
    }
    if (hw::Transform* c = cameraTransform.Get()) c->gameObject()->SetActive(false);
    MoveOnFrom(i);
}

hw::Routine WindowCheck::AwaitGameplay() {
    // Kept in the member because the wait condition below reads it through this on each poll.
    loading = hw::SceneManager::LoadSceneAsync(kGameplay);
    if (!loading) {
        hw::Debug::LogError("WindowCheck: cannot start loading \"Gameplay\"");
        co_return;
    }
    loading->SetAllowSceneActivation(true);
    co_await hw::WaitUntil{[this] { return loading->isDone(); }};
    if (loading->failed()) hw::Debug::LogError("WindowCheck: \"Gameplay\" failed to load");
}
