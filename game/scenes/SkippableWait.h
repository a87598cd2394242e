#pragma once
// SkippableWait: a wait the player may cut short once they have sat through it whole
// (the start-up loading screen, Quick start's "Opening the house...", the fly-over).
// Its saved key remembers that it was seen to the end; from then on any key, click or
// touch skips it as soon as what it waits for is ready, and a hint says so meanwhile.
// The first time it always runs its full length.
//
// A wait that leads to another scene reads that scene behind it, its switch held, on
// the visits where it can be skipped; GoOn then switches at once.
//
// Not a component: the wait's owner keeps one and asks it once a frame.

#include <memory>
#include <string>

#include "platform/objects/Ref.h"

namespace hw {
class AsyncOperation;
class SceneObject;
}  // namespace hw

class SkippableWait {
public:
    // `seenKey` is a key of game::SaveKeys; `hint` (may be empty) is shown while a press
    // would skip.
    void Begin(const char* seenKey, hw::Ref<hw::SceneObject> hint);
    bool seenBefore() const { return seenBefore_; }
    // The scene the wait leads to, by build-list name or index.
    void LeadsTo(std::string scene);
    void LeadsTo(int buildIndex);
    // Once a frame while waiting. True in the frame the player skips: seen before, the
    // scene it leads to read (if any), and a key, button or finger went down.
    bool Skipped();
    // The wait ran to its end (or was skipped): remembered for good, the hint hidden.
    void End();
    // Switches to the scene the wait leads to: the one read behind it, else a load now
    // (which says in the log why, when it cannot). False when it leads nowhere.
    bool GoOn();

    // A key, mouse button or finger went down this frame.
    static bool AnyPress();

private:
    void ReadBehind();
    bool Ready() const;

    const char* key_ = nullptr;
    bool seenBefore_ = false;
    hw::Ref<hw::SceneObject> hint_;
    std::string scene_;
    int buildIndex_ = -1;
    std::shared_ptr<hw::AsyncOperation> behind_;
};
