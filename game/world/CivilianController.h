#pragma once
// CivilianController: a townsperson who wanders between target points, stops to talk to the
// player, and walks home through a door in the evening.

#include <string>
#include <vector>

#include "platform/objects/Component.h"

namespace hw {
class Animator;
class Collider;
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class CivilianController : public hw::Component {
public:
private:
    hw::Ref<hw::NavMeshAgent> agent;

public:
    std::string Name;

private:
    hw::Ref<hw::Animator> animator;
    bool hasPath = false;
    hw::Ref<hw::Transform> target;
    float lastCheckTime = 0;

public:
    std::vector<std::string> Conversations;

private:
    float LastTimeSpeking = -4;  // never spoke: no talking pause at a scene's start

public:
    bool isGoingHome = false;

    void SpeakwithHero();
    void GoToHome(hw::Transform* homeDoor);
    void OutFromHome();
    void GoSomewhere();
    hw::Routine SetTargetAndWalk();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerExit(hw::Collider* other) override;

    static void Bind(hw::TypeBuilder<CivilianController>& b);

private:
    void SetTargetAndWalkToHome(hw::Transform* home);
};

}  // namespace Hestrel
