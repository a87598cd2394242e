#include "game/chase/GrannyAI.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"

#include "game/chase/SoundManager.h"
#include "game/player/FirstPersonController.h"
#include "game/store/GameManager.h"

void GrannyAI::Bind(hw::TypeBuilder<GrannyAI>& b) {
    b.Field("currentState", &GrannyAI::currentState);
    b.Field("cat", &GrannyAI::cat).Required();
    b.Field("detectionRange", &GrannyAI::detectionRange);
    b.Field("chaseDuration", &GrannyAI::chaseDuration);
    b.Field("attackRange", &GrannyAI::attackRange);
    b.Field("searchDuration", &GrannyAI::searchDuration);
    b.Field("wanderRadius", &GrannyAI::wanderRadius);
    b.Field("wanderPauseTime", &GrannyAI::wanderPauseTime);
    b.Field("agent", &GrannyAI::agent);
    b.Field("animator", &GrannyAI::animator);
    b.Field("lastBreakLocation", &GrannyAI::lastBreakLocation);
    b.Field("searchTimer", &GrannyAI::searchTimer);
    b.Field("isLookingAround", &GrannyAI::isLookingAround);
    b.Field("stateTimer", &GrannyAI::stateTimer);
    b.Field("wanderTimer", &GrannyAI::wanderTimer);
    b.Field("weapon", &GrannyAI::weapon).Required();
    b.Field("screenFadeCanvas", &GrannyAI::screenFadeCanvas).Required();
    b.Field("catController", &GrannyAI::catController);
    b.Field("isChasing", &GrannyAI::isChasing);
    b.Method("OnPlateBreak", &GrannyAI::OnPlateBreak);
    b.Method("FadeToBlack", &GrannyAI::FadeToBlack);
    b.Method("EndLookAround", &GrannyAI::EndLookAround);
    b.Singleton<SoundManager>();
    b.Singleton<GameManager>();
}
