#pragma once
// Advances every particle effect once a frame, in the animation step.
// Add it to a world with world.AddSystem<hw::ParticleSimulator>().

#include "platform/objects/EngineSystem.h"

namespace hw {

class ParticleSimulator : public EngineSystem {
public:
    void Animate() override;
};

}  // namespace hw
