// Placeholders of the chase subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/chase/GameMechanics.h"
#include "game/notbuilt/NotBuilt.h"

// GameMechanics

void GameMechanics::PlayParticle(hw::ParticleSystem* /*ps*/, hw::Vector3 /*position*/) {
    hw::Debug::LogWarning("not built yet: GameMechanics::PlayParticle");
}

void GameMechanics::PlayRandomParticle(hw::Vector3 /*position*/) {
    hw::Debug::LogWarning("not built yet: GameMechanics::PlayRandomParticle");
}

void GameMechanics::Awake() {
    hw::Debug::LogWarning("not built yet: GameMechanics::Awake");
}
