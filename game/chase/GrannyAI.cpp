/*
 * Runs Granny as a state machine: Update calls one method for the current state, and those methods
 * move her on by changing currentState. OnPlateBreak comes from outside and sends her to
 * Investigating, from where she searches or chases, then passes through Returning back to
 * Wandering. A strike leaves the machine's usual path for a timed chain: AttackCat, FadeToBlack,
 * OnScreenBlack, FadeIn, each step starting the next. The state methods use agent and cat
 * unchecked, relying on Update's test.
 */
#include "game/chase/GrannyAI.h"

#include "platform/animation/Animator.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/random/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

#include "game/chase/SoundManager.h"
#include "game/core/SaveKeys.h"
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
    b.Field("wakePoints", &GrannyAI::wakePoints);
    b.Field("isChasing", &GrannyAI::isChasing);
    b.Method("OnPlateBreak", &GrannyAI::OnPlateBreak);
    // FadeToBlack and EndLookAround are the names given to Invoke further down as strings, so
    // renaming either means changing both places.
    b.Method("FadeToBlack", &GrannyAI::FadeToBlack);
    b.Method("EndLookAround", &GrannyAI::EndLookAround);
    b.Singleton<SoundManager>();
    b.Singleton<GameManager>();
}

namespace {

// How much farther than her sight a waking cat must be: the fade-in lasts 1.5 s, and a
// wandering Granny covers well under a unit in it.
constexpr float kWakeMargin = 1;

// Multipliers applied to one chase: with a chaseDuration of 10, Hard gives 13 seconds at speed
// 2.3, Easy 7 seconds at 1.7.
struct Difficulty {
    float chaseLength;  // times chaseDuration
    float chaseSpeed;   // times the chase's speed of 2
};

// Easy, Normal, Hard, as the menu's list orders them.
constexpr Difficulty kDifficulties[] = {{0.7f, 0.85f}, {1, 1}, {1.3f, 1.15f}};

}  // namespace

void GrannyAI::Awake() {
    Instance = this;
}

// Scales from normalChaseDuration, never from chaseDuration itself, because this runs again at
// each chase: on Hard, 10 would otherwise grow to 13, then 16.9.
void GrannyAI::ApplyDifficulty() {
    int level = hw::PlayerPrefs::GetInt(game::SaveKeys::Difficulty, game::SaveKeys::DifficultyDefault);
    if (level == -1) level = 0;  // the settings panel's stand-in for the first choice
    // Keeps the index within the three table entries whatever number was saved.
    if (level < 0 || level > 2) level = game::SaveKeys::DifficultyDefault;
    const Difficulty& d = kDifficulties[level];
    chaseDuration = normalChaseDuration * d.chaseLength;
    chaseSpeedScale = d.chaseSpeed;
}

void GrannyAI::Start() {
    // Must come before ApplyDifficulty, which overwrites chaseDuration and needs the scene's value
    // to scale from.
    normalChaseDuration = chaseDuration;
    ApplyDifficulty();
    agent = GetComponent<hw::NavMeshAgent>();
    animator = GetComponent<hw::Animator>();
    if (!agent) {
        hw::Debug::LogWarning("GrannyAI on '" + gameObject()->name() +
                              "' has no NavMeshAgent on its object; she stands still");
        return;
    }
    PickNewWanderPoint();
}

void GrannyAI::Update() {
    // Lets all the state methods below use agent and cat without checks of their own.
    if (!agent || !cat) return;
    switch (currentState) {
        case GrannyState::Wandering: Wander(); break;
        case GrannyState::Investigating: Investigate(); break;
        case GrannyState::Searching: Search(); break;
        case GrannyState::Chasing: ChaseCat(); break;
        case GrannyState::Returning: ReturnToWandering(); break;
    }
    // A chase drives the running flag itself.
    if (!isChasing) SetAnimBool("isWalking", agent->velocity().magnitude() > 0.1f);
}

// Straight-line distance, so walls between the two do not count. The cat must be set.
float GrannyAI::CatDistance() const {
    return hw::Vector3::Distance(transform()->position(), cat->position());
}

// Does nothing without an animator, so Granny still walks and chases when her object has none.
void GrannyAI::SetAnimBool(const char* name, bool value) {
    if (auto* a = animator.Get()) a->SetBool(name, value);
}

void GrannyAI::SetAnimTrigger(const char* name) {
    if (auto* a = animator.Get()) a->SetTrigger(name);
}

void GrannyAI::ShowWeapon(bool shown) {
    if (auto* w = weapon.Get()) w->SetActive(shown);
}

// Takes a random point up to wanderRadius away and moves it to the nearest walkable spot within
// the same radius. If there is none, the old destination stays, and the restarted pause leads to
// another try.
void GrannyAI::PickNewWanderPoint() {
    const hw::Vector3 candidate =
        transform()->position() + hw::Random::insideUnitSphere() * wanderRadius;
    hw::NavMeshHit hit;
    if (hw::NavMesh::SamplePosition(candidate, hit, wanderRadius, hw::NavMesh::AllAreas))
        agent->SetDestination(hit.position);
    wanderTimer = wanderPauseTime;
}

// The pause counts down only once she has arrived. When it runs out, about three times in ten she
// looks around; otherwise she walks on at once.
void GrannyAI::Wander() {
    if (agent->remainingDistance() > 0.5f || isLookingAround) return;
    wanderTimer -= hw::Time::deltaTime();
    if (wanderTimer > 0) return;
    if (hw::Random::value() < 0.3f) StartLookAround();
    else PickNewWanderPoint();
}

// Halts her for 2 seconds until EndLookAround runs. The flag keeps Wander and Search from starting
// a second look meanwhile.
void GrannyAI::StartLookAround() {
    isLookingAround = true;
    agent->SetIsStopped(true);
    SetAnimTrigger("LookAround");
    Invoke("EndLookAround", 2);
}

void GrannyAI::EndLookAround() {
    isLookingAround = false;
    if (!agent) return;
    agent->SetIsStopped(false);
    // Her state may have changed during the look. Only a wandering Granny gets a new point, so a
    // walk to a broken plate keeps its destination.
    if (currentState == GrannyState::Wandering) PickNewWanderPoint();
}

// A newer break replaces the place of an earlier one. AtBreakSpot later measures against the place
// stored here.
void GrannyAI::OnPlateBreak(hw::Vector3 breakLocation) {
    lastBreakLocation = breakLocation;
    if (agent) {
        agent->SetDestination(breakLocation);
        agent->SetSpeed(1.5f);
    }
    currentState = GrannyState::Investigating;
}

// While a path is still being worked out, the remaining distance does not yet describe the new
// walk, hence the pathPending test before it is read.
bool GrannyAI::AtBreakSpot() const {
    if (hw::Vector3::Distance(transform()->position(), lastBreakLocation) < 1) return true;
    // A plate on a shelf or a high table is never within 1 of her feet: the end of her
    // walk below it is as near as she can get, and there she searches.
    return agent->isOnNavMesh() && !agent->pathPending() && agent->remainingDistance() <= 0.5f;
}

// With detectionRange 5, a cat 6 units away when she arrives means a search, and one 4 units away
// a chase.
void GrannyAI::Investigate() {
    if (!AtBreakSpot()) return;
    if (CatDistance() > detectionRange) {
        currentState = GrannyState::Searching;
        searchTimer = searchDuration;
    } else {
        // Beside the mess with the culprit in sight: no search, after it.
        StartChasing();
        hw::Debug::Log("Granny found the cat!");
    }
}

// The cat is looked for before the timer is tested, so one that comes within range on the search's
// last frame is still chased.
void GrannyAI::Search() {
    searchTimer -= hw::Time::deltaTime();
    if (CatDistance() <= detectionRange) {
        StartChasing();
        hw::Debug::Log("Granny found the cat!");
    } else if (searchTimer <= 0) {
        currentState = GrannyState::Returning;
    } else if (!isLookingAround && hw::Random::value() < 0.02f) {
        // The chance is rolled every frame: at 50 frames a second a look starts after about one
        // second on average.
        StartLookAround();
    }
}

// ApplyDifficulty has to run before stateTimer takes chaseDuration, or this chase would still have
// the previous setting's length.
void GrannyAI::StartChasing() {
    ApplyDifficulty();  // a change made on the pause panel counts from the next chase
    isChasing = true;
    ShowWeapon(true);
    currentState = GrannyState::Chasing;
    stateTimer = chaseDuration;
    if (auto* sounds = SoundManager::Instance.Get())
        sounds->PlayRandomSound(sounds->Laugh, transform()->position());
    SetAnimBool("isRunning", true);
    SetAnimBool("isWalking", false);
}

// Time ends the chase, not distance: a cat beyond detectionRange is still followed until
// stateTimer runs out. The destination is set again each frame because the cat keeps moving.
void GrannyAI::ChaseCat() {
    if (stateTimer <= 0) {
        isChasing = false;
        ShowWeapon(false);
        // Returning lasts a single Update: the next one calls ReturnToWandering, which brings the
        // speed down and picks a point.
        currentState = GrannyState::Returning;
        SetAnimBool("isRunning", false);
        return;
    }
    stateTimer -= hw::Time::deltaTime();
    agent->SetDestination(cat->position());
    SetAnimBool("isRunning", true);
    SetAnimBool("isWalking", false);
    agent->SetSpeed(2 * chaseSpeedScale);
    if (CatDistance() <= attackRange) AttackCat();
}

// Shared by the end of a search, the end of a chase and the knock-out, so it clears the chase's
// flag, weapon and speed even where they were not set. The agent must exist.
void GrannyAI::ReturnToWandering() {
    isChasing = false;
    ShowWeapon(false);
    agent->SetSpeed(0.5f);
    currentState = GrannyState::Wandering;
    SetAnimBool("isRunning", false);
    PickNewWanderPoint();
}

// Takes control from the player and leaves Chasing, so the next Update does not strike again. The
// fade starts a second later, leaving time for the blow to be seen.
void GrannyAI::AttackCat() {
    agent->SetIsStopped(true);
    SetAnimBool("isRunning", false);
    SetAnimTrigger("Attack");
    if (auto* controller = catController.Get()) controller->SetEnabled(false);
    currentState = GrannyState::Wandering;
    Invoke("FadeToBlack", 1);
}

void GrannyAI::FadeToBlack() {
    if (auto* sounds = SoundManager::Instance.Get()) sounds->PlaySoundF(sounds->Pan);
    hw::CanvasGroup* cover = screenFadeCanvas.Get();
    if (!cover) {
        hw::Debug::LogError("GrannyAI: screenFadeCanvas is unset; the knock-out goes on unseen");
        // Without a cover the chain still has to go on, since control of the cat is given back
        // only at its end.
        OnScreenBlack();
        return;
    }
    // The callback may run after Granny is gone, so it holds a Ref and tests it instead of using a
    // bare this.
    hw::Ref<GrannyAI> self = this;
    hw::Tween::Fade(cover, 1, 1)->OnComplete([self] {
        if (auto* granny = self.Get()) granny->OnScreenBlack();
    });
}

// Runs while the screen is covered, so the cat's jump to its waking place is not seen. Control
// stays off until FadeIn, 3 seconds later, has finished.
void GrannyAI::OnScreenBlack() {
    if (auto* sounds = SoundManager::Instance.Get()) sounds->PlaySoundF(sounds->Lose);
    hw::Debug::Log("Game Over or Restart Logic Here");
    const GameManager* game = GameManager::Instance.Get();
    if (game && game->SpawnPos && cat) cat->SetPosition(WakePoint());
    else hw::Debug::LogError("GrannyAI: no GameManager.SpawnPos; the cat stays where it was struck");
    if (agent) {
        // Undoes the stop made by AttackCat; without it she would get a new destination and not
        // walk to it.
        agent->SetIsStopped(false);
        ReturnToWandering();
    }
    hw::Ref<GrannyAI> self = this;
    hw::Tween::DelayedCall(
        3,
        [self] {
            if (auto* granny = self.Get()) granny->FadeIn();
        },
        true)
        ->SetLink(gameObject());
}

// The caller must have checked GameManager and its SpawnPos. With detectionRange 5 a spawn 7 units
// from her is used as it is, being beyond 5 + 1. At 4 units, wake points 3, 8 and 12 away give the
// one at 12. The spawn's own distance is the first best, so if every wake point is nearer to her
// than that, or none is set, the spawn stays.
hw::Vector3 GrannyAI::WakePoint() const {
    const hw::Vector3 granny = transform()->position();
    const hw::Vector3 spawn = GameManager::Instance->SpawnPos->position();
    float best = hw::Vector3::Distance(spawn, granny);
    if (best > detectionRange + kWakeMargin) return spawn;
    hw::Vector3 point = spawn;
    for (const hw::Ref<hw::Transform>& candidate : wakePoints) {
        const hw::Transform* t = candidate.Get();
        if (!t) continue;
        const float d = hw::Vector3::Distance(t->position(), granny);
        if (d > best) {
            best = d;
            point = t->position();
        }
    }
    return point;
}

void GrannyAI::FadeIn() {
    // She wandered on behind the black screen: the cat must not open its eyes beside her.
    const GameManager* game = GameManager::Instance.Get();
    if (cat && game && game->SpawnPos &&
        hw::Vector3::Distance(cat->position(), transform()->position()) <= detectionRange + kWakeMargin)
        cat->SetPosition(WakePoint());
    hw::Ref<GrannyAI> self = this;
    // Shared by both endings, with and without a cover, so the player gets control back either
    // way. With a cover that happens only after the 1.5-second fade.
    auto giveBack = [self] {
        if (auto* granny = self.Get()) {
            if (auto* controller = granny->catController.Get()) controller->SetEnabled(true);
        }
    };
    hw::CanvasGroup* cover = screenFadeCanvas.Get();
    if (!cover) {
        giveBack();
        return;
    }
    hw::Tween::Fade(cover, 0, 1.5f)->OnComplete(giveBack);
}
