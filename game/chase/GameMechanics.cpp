/*
 * Plays one-shot particle effects by copying a template object into the world, so several can
 * overlap and the template itself is left unchanged. PlayRandomParticle picks a template and lifts
 * the position, then hands both to PlayParticle, which scales, starts and removes the copy.
 */
#include "game/chase/GameMechanics.h"

#include "platform/math/Quaternion.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"

#include "game/inventory/PhysicalEquipmentDetails.h"

void GameMechanics::Bind(hw::TypeBuilder<GameMechanics>& b) {
    b.Field("OpenBoxBtn", &GameMechanics::OpenBoxBtn).Required();
    b.Field("PlaceProductButton", &GameMechanics::PlaceProductButton).Required();
    b.Field("GrabBtn", &GameMechanics::GrabBtn).Required();
    b.Field("BoxInHand", &GameMechanics::BoxInHand);
    b.Field("GrabbedObj", &GameMechanics::GrabbedObj);
    b.Field("ComingFromGrab", &GameMechanics::ComingFromGrab);
    b.Field("HitEffects", &GameMechanics::HitEffects);
    b.Field("dustPoof", &GameMechanics::dustPoof);
    b.Field("ballonPop", &GameMechanics::ballonPop);
    b.Field("spawnOffsetY", &GameMechanics::spawnOffsetY);
    b.Field("particleScale", &GameMechanics::particleScale);
    b.Method("PlayRandomParticle", &GameMechanics::PlayRandomParticle);
}

void GameMechanics::Awake() {
    // With several of these in a scene, the one that wakes last is the one reached through
    // instance.
    instance = this;
}

void GameMechanics::PlayParticle(hw::ParticleSystem* ps, hw::Vector3 position) {
    if (!ps) return;
    hw::World* world = gameObject()->world();
    hw::SceneObject* copy = world->Instantiate(*ps->gameObject(), position, hw::Quaternion::identity());
    if (!copy) return;
    // Multiplies the template's own scale instead of replacing it: a template at 2 with
    // particleScale 0.5 appears at 1.
    copy->transform()->SetLocalScale(copy->transform()->localScale() * particleScale);
    auto* effect = copy->GetComponent<hw::ParticleSystem>();
    if (!effect) return;
    effect->Play();
    // A particle emitted at the very end of the duration still lives its full lifetime, so the
    // longest one is added: 2 seconds of emission and 1.5 of life remove the copy after 3.5.
    world->Destroy(copy, effect->duration + effect->startLifetime.Max());
}

void GameMechanics::PlayRandomParticle(hw::Vector3 position) {
    if (HitEffects.empty()) return;
    // The pick is used directly as an index, so this relies on the upper bound being left out.
    const int pick = hw::Random::Range(0, static_cast<int>(HitEffects.size()));
    PlayParticle(HitEffects[static_cast<std::size_t>(pick)].Get(),
                 position + hw::Vector3::up() * spawnOffsetY);
}
