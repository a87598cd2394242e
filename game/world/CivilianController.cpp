/*
 * Moves a townsperson through a cycle of pausing, walking to a random point and pausing again,
 * with breaks for talking and a last walk to a door. SetTargetAndWalk starts a leg, and Update
 * notices the arrival, then either starts the routine again or switches the object off. Three
 * fields tie these together: hasPath marks a leg under way, isGoingHome decides what arrival
 * means, and LastTimeSpeking holds the figure still during a talk and cancels a pause that was
 * running.
 */
#include "game/world/CivilianController.h"

#include <cstddef>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

#include "game/hud/SpeechManager.h"
#include "game/player/HeroPlayerScript.h"
#include "game/world/CityPointsManager.h"

namespace Hestrel {

namespace {

// The starting LastTimeSpeking of -4 is tied to this value: at time 0 the difference is 4, which
// is not below 4, so no talk is running. A longer talk needs a lower start value.
constexpr float kTalkSeconds = 4;
constexpr float kArrivalCheckEvery = 0.5f;
// The agent halts right at its stopping distance, never inside it, and two civilians
// bound for one door jam side by side; the points may stand above the ground. So
// arrival is judged flat, and reaching someone who stands on the spot counts.
constexpr float kArrivalSlack = 0.1f;

float FlatDistance(hw::Vector3 a, hw::Vector3 b) {
    return hw::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Drawn afresh for each leg, so the pace varies. The slowest walk home at 1.5 is still faster than
// any wandering at up to 1.2.
float WanderSpeed() { return hw::Random::Range(1.1f, 1.2f); }
float HomeSpeed() { return hw::Random::Range(1.5f, 1.75f); }

hw::Transform* RandomTarget() {
    CityPointsManager* points = CityPointsManager::Instance.Get();
    if (!points) {
        hw::Debug::LogError("CivilianController: no CityPointsManager to pick a target from");
        return nullptr;
    }
    return points->GetRandomTargetPoint();
}

void Halt(hw::NavMeshAgent* agent) {
    if (agent) agent->SetIsStopped(true);
}

}  // namespace

void CivilianController::OnEnable() {
    agent = gameObject()->GetComponent<hw::NavMeshAgent>();
    animator = gameObject()->GetComponent<hw::Animator>();
    // A figure's animator sits on its model, a child that may not be switched on yet.
    if (!animator) animator = gameObject()->GetComponentInChildren<hw::Animator>(true);
    StartRoutine(SetTargetAndWalk());
}

void CivilianController::Start() {
    CityPointsManager* points = CityPointsManager::Instance.Get();
    if (!points) {
        hw::Debug::LogWarning("CivilianController '" + Name +
                              "': no CityPointsManager to spawn at");
        return;
    }
    // The agent is off during the jump, so it does not steer against the new position, and takes
    // up from there when switched on again.
    if (agent) agent->SetEnabled(false);
    transform()->SetPosition(points->GetRandomSpawnPoint());
    if (agent) agent->SetEnabled(true);
}

// One leg as a routine: halt, pause, choose a point, walk. With isGoingHome set it skips the pause
// and the choice and heads for the target already held, which lets a homeward walk interrupted by
// a talk go on to the same door.
hw::Routine CivilianController::SetTargetAndWalk() {
    if (!gameObject()->activeInHierarchy()) co_return;
    if (!isGoingHome) {
        // Taken before the wait, to be compared with LastTimeSpeking after it. For a pause begun
        // at 10 s, a talk at 12 s drops this leg, and OnTriggerExit starts a new one when the
        // player walks off.
        const float began = hw::Time::time();
        Halt(agent.Get());
        // The upper bound is left out, so the pause lasts 3 to 9 whole seconds.
        const int pause = hw::Random::Range(3, 10);
        co_await hw::WaitForSeconds{static_cast<float>(pause)};
        // Spoken to during the pause: stay with the player until they leave.
        if (LastTimeSpeking >= began) co_return;
        if (isGoingHome) {
            // Sent home during the pause: the door stands, or it would vanish elsewhere.
            SetTargetAndWalkToHome(target.Get());
            co_return;
        }
        if (agent) agent->SetIsStopped(false);
        target = RandomTarget();
    }
    hw::NavMeshAgent* walker = agent.Get();
    hw::Transform* goal = target.Get();
    if (!walker || !goal) co_return;
    walker->SetSpeed(WanderSpeed());
    walker->SetIsStopped(false);
    walker->SetDestination(goal->position());
    hasPath = true;
}

// Sets off at once, without the pause of SetTargetAndWalk. isGoingHome stays as it is, and Update
// reads it on arrival.
void CivilianController::GoSomewhere() {
    target = RandomTarget();
    hw::NavMeshAgent* walker = agent.Get();
    hw::Transform* goal = target.Get();
    if (!walker || !goal) return;
    walker->SetSpeed(WanderSpeed());
    walker->SetIsStopped(false);
    walker->SetDestination(goal->position());
    hasPath = true;
}

// The flag goes up first, so a SetTargetAndWalk waking from its pause sees it and keeps the door.
// Clearing hasPath drops the old leg even when the new walk cannot start, so reaching the old
// point is not taken for reaching home.
void CivilianController::GoToHome(hw::Transform* homeDoor) {
    isGoingHome = true;
    hasPath = false;
    SetTargetAndWalkToHome(homeDoor);
}

// May run twice for one trip: from GoToHome, and again from a pause that was running then. The
// second run just sends the agent to the same door with a newly drawn speed.
void CivilianController::SetTargetAndWalkToHome(hw::Transform* home) {
    if (!gameObject()->activeInHierarchy()) return;
    if (!home) {
        // No door to walk to: go indoors on the spot rather than wander the night.
        hw::Debug::LogError("CivilianController '" + Name + "': no door to go home through");
        Halt(agent.Get());
        gameObject()->SetActive(false);
        return;
    }
    target = home;
    hw::NavMeshAgent* walker = agent.Get();
    if (!walker) return;
    walker->SetIsStopped(false);
    walker->SetSpeed(HomeSpeed());
    walker->SetDestination(home->position());
    hasPath = true;
}

void CivilianController::OutFromHome() {
    // Must come before the routine, which gives up on an inactive object. isGoingHome must be
    // cleared before it too, or it would walk back to the old door instead of pausing and picking
    // a new point.
    gameObject()->SetActive(true);
    isGoingHome = false;
    hasPath = false;
    StartRoutine(SetTargetAndWalk());
}

// The time stamp does most of the work: Update reads it to hold the agent and turn the figure for
// 4 s, and a running pause reads it to give up. The end of the talk does not release the agent;
// starting another leg does.
void CivilianController::SpeakwithHero() {
    LastTimeSpeking = hw::Time::time();
    Halt(agent.Get());
    // The range gives 0 or 1, so the trigger is Talk0 or Talk1.
    if (animator) animator->SetTrigger("Talk" + std::to_string(hw::Random::Range(0, 2)));
    if (Conversations.empty()) {
        hw::Debug::LogError("CivilianController '" + Name + "' has nothing to say");
        return;
    }
    const auto line = static_cast<std::size_t>(
        hw::Random::Range(0, static_cast<int>(Conversations.size())));
    if (auto* speech = SpeechManager::instance.Get())
        speech->Show_Speach(Conversations[line], Name, gameObject());
    else
        hw::Debug::LogError("CivilianController: no SpeechManager to speak through");
}

void CivilianController::Update() {
    hw::NavMeshAgent* walker = agent.Get();
    if (animator) animator->SetFloat("Speed", walker ? walker->velocity().magnitude() : 0.0f);

    const float now = hw::Time::time();
    const bool talking = now - LastTimeSpeking < kTalkSeconds;
    if (talking) {
        // Repeated each frame, so a walk started in the middle of a talk cannot carry the civilian
        // off.
        Halt(walker);
        if (auto* hero = HeroPlayerScript::Instance.Get()) {
            const hw::Vector3 toHero = hero->transform()->position() - transform()->position();
            if (toHero.sqrMagnitude() > 0)
                transform()->SetRotation(hw::Quaternion::Slerp(
                    transform()->rotation(), hw::Quaternion::LookRotation(toHero),
                    2 * hw::Time::deltaTime()));
        }
    }

    if (!hasPath || talking || !walker || !walker->hasPath()) return;
    hw::Transform* goal = target.Get();
    if (!goal) {
        hasPath = false;  // the point vanished; the walk has nowhere to end
        return;
    }
    // lastCheckTime changes on arrival alone, so the half second separates two arrivals; in
    // between, the distance is tested every frame. With a stopping distance of 0.5 and a radius of
    // 0.5, the civilian has arrived within 0.5 + 1 + 0.1 = 1.6.
    if (now > lastCheckTime + kArrivalCheckEvery &&
        FlatDistance(transform()->position(), goal->position()) <
            walker->stoppingDistance() + 2 * walker->radius() + kArrivalSlack) {
        lastCheckTime = now;
        // Cleared before the routine starts, or the same arrival would be found again during the
        // pause and start more routines.
        hasPath = false;
        if (!isGoingHome) {
            StartRoutine(SetTargetAndWalk());
        } else {
            Halt(walker);
            gameObject()->SetActive(false);
        }
    }
}

void CivilianController::OnTriggerExit(hw::Collider* other) {
    // Runs whether or not there was a talk. A wandering civilian halts and pauses again before the
    // next leg.
    if (other && other->gameObject()->CompareTag("Player")) StartRoutine(SetTargetAndWalk());
}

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
