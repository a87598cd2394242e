#include "game/chase/GameMechanics.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"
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
