#include "game/world/CivilianController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/hud/SpeechManager.h"
#include "game/player/HeroPlayerScript.h"
#include "game/world/CityPointsManager.h"

namespace Hestrel {

void CivilianController::Bind(hw::TypeBuilder<CivilianController>& b) {
    b.Field("agent", &CivilianController::agent);
    b.Field("Name", &CivilianController::Name);
    b.Field("animator", &CivilianController::animator);
    b.Field("hasPath", &CivilianController::hasPath);
    b.Field("target", &CivilianController::target);
    b.Field("lastCheckTime", &CivilianController::lastCheckTime);
    b.Field("Conversations", &CivilianController::Conversations);
    b.Field("LastTimeSpeking", &CivilianController::LastTimeSpeking);
    b.Field("isGoingHome", &CivilianController::isGoingHome);
    b.Method("SpeakwithHero", &CivilianController::SpeakwithHero);
    b.Method("GoToHome", &CivilianController::GoToHome);
    b.Method("OutFromHome", &CivilianController::OutFromHome);
    b.Method("GoSomewhere", &CivilianController::GoSomewhere);
    b.Singleton<CityPointsManager>();
    b.Singleton<HeroPlayerScript>();
    b.Singleton<SpeechManager>();
}

}  // namespace Hestrel
