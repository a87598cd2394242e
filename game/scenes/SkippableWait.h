#pragma once
// SkippableWait: a wait the player may cut short once they have sat through it whole
// (the start-up loading screen, Quick start's "Opening the house...", the fly-over).
// Its saved key remembers that it was seen to the end; from then on any key, click or
// touch skips it as soon as what it waits for is ready, and a hint says so meanwhile.
// The first time it always runs its full length.
//
// Not a component: the wait's owner keeps one and asks it once a frame.

#include "platform/core/Ref.h"

namespace hw {
class SceneObject;
}  // namespace hw

class SkippableWait {
public:
    // `seenKey` is a key of game::SaveKeys; `hint` (may be empty) is shown while a press
    // would skip.
    void Begin(const char* seenKey, hw::Ref<hw::SceneObject> hint);
    bool seenBefore() const { return seenBefore_; }
    // Once a frame while waiting. True in the frame the player skips: seen before,
    // `ready`, and a key, button or finger went down.
    bool Skipped(bool ready);
    // The wait ran to its end (or was skipped): remembered for good, the hint hidden.
    void End();

    // A key, mouse button or finger went down this frame.
    static bool AnyPress();

private:
    const char* key_ = nullptr;
    bool seenBefore_ = false;
    hw::Ref<hw::SceneObject> hint_;
};
