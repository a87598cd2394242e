#include "game/scenes/SkippableWait.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"

void SkippableWait::Begin(const char* seenKey, hw::Ref<hw::SceneObject> hint) {
    key_ = seenKey;
    seenBefore_ = key_ && hw::PlayerPrefs::GetInt(key_, 0) == 1;
    hint_ = hint;
    if (hw::SceneObject* shown = hint_.Get()) shown->SetActive(false);
}

bool SkippableWait::Skipped(bool ready) {
    if (!seenBefore_ || !ready) return false;
    if (hw::SceneObject* shown = hint_.Get(); shown && !shown->activeSelf()) shown->SetActive(true);
    return AnyPress();
}

void SkippableWait::End() {
    if (hw::SceneObject* shown = hint_.Get()) shown->SetActive(false);
    if (!key_ || hw::PlayerPrefs::GetInt(key_, 0) == 1) return;
    hw::PlayerPrefs::SetInt(key_, 1);
    hw::PlayerPrefs::Save();
}

bool SkippableWait::AnyPress() {
    if (hw::Input::anyKeyDown()) return true;
    for (const hw::Touch& touch : hw::Input::touches())
        if (touch.phase == hw::TouchPhase::Began) return true;
    return false;
}
