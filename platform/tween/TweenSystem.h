#pragma once
// Advances every running tween in the frame's animation step (step 7), by
// game time or, for tweens set to real time, by real time. Add one per world:
// world.AddSystem<TweenSystem>(). Finished and killed tweens are let go.

#include <vector>

#include "platform/objects/EngineSystem.h"
#include "platform/tween/Tween.h"

namespace hw {

class TweenSystem : public EngineSystem {
public:
    // The current world's tween system, or null.
    static TweenSystem* Current();

    void Animate() override;
    void Add(TweenPtr tween);
    // Kills the running tweens linked to `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);

private:
    std::vector<TweenPtr> tweens_;
};

}  // namespace hw
