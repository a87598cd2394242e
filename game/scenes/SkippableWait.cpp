/*
 * Decides each frame whether a wait may be cut short, from one saved flag and the state of a
 * background load. Begin has to run before LeadsTo, because ReadBehind starts the load only when
 * the flag was already set. Skipped then polls, End stores the flag, and GoOn releases the held
 * load or starts a plain one.
 */
#include "game/scenes/SkippableWait.h"

#include "platform/input/Input.h"
#include "platform/objects/SceneObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

namespace {

// A held background load waits at this progress until allowed to switch.
constexpr float kReadProgress = 0.9f;

}  // namespace

void SkippableWait::Begin(const char* seenKey, hw::Ref<hw::SceneObject> hint) {
    key_ = seenKey;
    seenBefore_ = key_ && hw::PlayerPrefs::GetInt(key_, 0) == 1;
    hint_ = hint;
    if (hw::SceneObject* shown = hint_.Get()) shown->SetActive(false);
}

void SkippableWait::LeadsTo(std::string scene) {
    scene_ = std::move(scene);
    // One destination is in force at a time: the name is looked at first and the index only when
    // the name is empty, so each overload resets the other's field.
    buildIndex_ = -1;
    ReadBehind();
}

void SkippableWait::LeadsTo(int buildIndex) {
    scene_.clear();
    buildIndex_ = buildIndex;
    ReadBehind();
}

void SkippableWait::ReadBehind() {
    // The first time the wait runs whole, so there is nothing to read ahead for.
    if (!seenBefore_) return;
    behind_ = scene_.empty() ? hw::SceneManager::LoadSceneAsync(buildIndex_)
                             : hw::SceneManager::LoadSceneAsync(scene_);
    if (behind_) behind_->SetAllowSceneActivation(false);
}

bool SkippableWait::Ready() const {
    if (scene_.empty() && buildIndex_ < 0) return true;  // nothing to read: the scene is here
    // A load that failed or never started is never ready, so that wait cannot be skipped and runs
    // its length.
    return behind_ && !behind_->failed() && behind_->progress() >= kReadProgress;
}

bool SkippableWait::Skipped() {
    if (!seenBefore_ || !Ready()) return false;
    if (hw::SceneObject* shown = hint_.Get(); shown && !shown->activeSelf()) shown->SetActive(true);
    return AnyPress();
}

void SkippableWait::End() {
    if (hw::SceneObject* shown = hint_.Get()) shown->SetActive(false);
    // A flag already stored as 1 needs no second write to disk.
    if (!key_ || hw::PlayerPrefs::GetInt(key_, 0) == 1) return;
    hw::PlayerPrefs::SetInt(key_, 1);
    hw::PlayerPrefs::Save();
}

bool SkippableWait::GoOn() {
    if (behind_ && !behind_->failed()) {
        behind_->SetAllowSceneActivation(true);
        return true;
    }
    if (!scene_.empty())
        hw::SceneManager::LoadScene(scene_);
    else if (buildIndex_ >= 0)
        hw::SceneManager::LoadScene(buildIndex_);
    else
        return false;
    return true;
}

bool SkippableWait::AnyPress() {
    if (hw::Input::anyKeyDown()) return true;
    for (const hw::Touch& touch : hw::Input::touches())
        if (touch.phase == hw::TouchPhase::Began) return true;
    return false;
}
