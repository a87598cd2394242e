#pragma once
// Moves every legacy Animation and every Animator on once a frame, after
// Update (game time; animators in UnscaledTime mode use real time).
// Add it to a world with world.AddSystem<hw::AnimationSystem>().

#include "platform/objects/EngineSystem.h"

namespace hw {

class AnimationSystem : public EngineSystem {
public:
    void Animate() override;
};

}  // namespace hw
