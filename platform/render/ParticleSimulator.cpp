/*
 * Steps the enabled particle systems of the current world by scaled or unscaled frame time, and
 * does nothing without a world.
 */
#include "platform/render/ParticleSimulator.h"

#include "platform/objects/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"

namespace hw {

void ParticleSimulator::Animate() {
    World* w = World::Current();
    if (!w) return;
    for (ParticleSystem* p : w->FindObjectsOfType<ParticleSystem>())
        if (p->enabled()) p->Advance(p->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace hw
