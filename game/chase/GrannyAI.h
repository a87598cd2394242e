#pragma once
// GrannyAI: Granny wanders, walks to every broken plate, searches there, chases the cat for
// chaseDuration seconds and, on reaching it, knocks it out: fade to black, back to the
// spawn position, fade in. A cat she finds beside the broken plate is chased at once, and a
// knocked-out cat never wakes within her sight: when the spawn position is too near her it
// wakes on the farthest of `wakePoints`. The saved difficulty sets how long and how fast she
// chases; Normal is as the fields say.

#include <vector>


#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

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
    // Where the cat may wake instead of GameManager.SpawnPos; may be empty.
    std::vector<hw::Ref<hw::Transform>> wakePoints;

private:
    bool isChasing = false;
    float normalChaseDuration = 10;  // as the scene gave it, for Normal
    float chaseSpeedScale = 1;       // from the saved difficulty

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
    // SpawnPos when it is out of her sight with room to spare, else the wake point farthest from her.
    hw::Vector3 WakePoint() const;
    void ApplyDifficulty();
    bool AtBreakSpot() const;
    void SetAnimBool(const char* name, bool value);
    void SetAnimTrigger(const char* name);
    void ShowWeapon(bool shown);
};
