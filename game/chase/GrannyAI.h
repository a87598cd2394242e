#pragma once
// GrannyAI: Granny wanders, walks to every broken plate, searches there, chases the cat for
// chaseDuration seconds and, on reaching it, knocks it out: fade to black, back to the
// spawn position, fade in.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include "game/chase/GrannyState.h"

namespace hw {
class Animator;
class CanvasGroup;
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {
class FirstPersonController;
}  // namespace Hestrel

class GrannyAI : public hw::Component {
public:
    static inline hw::Ref<GrannyAI> Instance;

    GrannyState currentState = GrannyState::Wandering;
    hw::Ref<hw::Transform> cat;
    float detectionRange = 5;
    float chaseDuration = 10;
    float attackRange = 1.5f;
    float searchDuration = 10;
    float wanderRadius = 10;
    float wanderPauseTime = 3;
    hw::Ref<hw::NavMeshAgent> agent;
    hw::Ref<hw::Animator> animator;

private:
    hw::Vector3 lastBreakLocation;
    float searchTimer = 0;
    bool isLookingAround = false;
    float stateTimer = 0;
    float wanderTimer = 0;

public:
    hw::Ref<hw::SceneObject> weapon;
    hw::Ref<hw::CanvasGroup> screenFadeCanvas;
    hw::Ref<Hestrel::FirstPersonController> catController;  // may be unset

private:
    bool isChasing = false;

public:
    void OnPlateBreak(hw::Vector3 breakLocation);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<GrannyAI>& b);

private:
    void Investigate();
    void StartChasing();
    void ChaseCat();
    void AttackCat();
    void FadeToBlack();
    void Search();
    void ReturnToWandering();
    void Wander();
    void StartLookAround();
    void EndLookAround();
    void PickNewWanderPoint();

    // The knock-out after the fade to black, and the fade back in.
    void OnScreenBlack();
    void FadeIn();
    float CatDistance() const;
    bool AtBreakSpot() const;
    void SetAnimBool(const char* name, bool value);
    void SetAnimTrigger(const char* name);
    void ShowWeapon(bool shown);
};
