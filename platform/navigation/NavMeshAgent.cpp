/*
 * Holds an agent's settings and passes its commands to the NavScene of its world's
 * NavigationSystem. Enabling the component adds it to that scene and disabling takes it out; in
 * between, setters store a value and, where the crowd needs to know, tell the scene. Path,
 * velocity and placement are asked of the scene at each call, so no copy here can go out of date.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavScene.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {
namespace {

// Looked up on each call, so the agent keeps no pointer that could outlive the system. A scene
// comes back even when no mesh is baked: non-null does not mean there is a mesh.
detail::NavScene* SceneOf(const Component& c) {
    NavigationSystem* nav = c.gameObject() ? NavigationSystem::Of(c.gameObject()->world()) : nullptr;
    return nav ? &nav->scene() : nullptr;
}

// Zero passes. A refused value leaves the old setting in place, since the setters return before
// storing.
bool Accept(const NavMeshAgent& a, const char* what, float v) {
    if (std::isfinite(v) && v >= 0) return true;
    Debug::LogWarning("NavMeshAgent on '" + a.name() + "': " + what + " must be finite and not negative");
    return false;
}

}  // namespace

void NavMeshAgent::Bind(TypeBuilder<NavMeshAgent>& b) {
    b.Property("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed);
    b.Property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::SetAcceleration);
    b.Property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::SetAngularSpeed);
    b.Property("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::SetStoppingDistance);
    b.Property("radius", &NavMeshAgent::radius, &NavMeshAgent::SetRadius);
    b.Property("height", &NavMeshAgent::height, &NavMeshAgent::SetHeight);
    b.Property("baseOffset", &NavMeshAgent::baseOffset, &NavMeshAgent::SetBaseOffset);
    b.Property("updateRotation", &NavMeshAgent::updateRotation, &NavMeshAgent::SetUpdateRotation);
    b.Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetIsStopped);
    // From here on the properties have getters only: a destination can be refused, so it is set
    // through the SetDestination method, whose result says so.
    b.Property("destination", &NavMeshAgent::destination);
    b.Property("remainingDistance", &NavMeshAgent::remainingDistance);
    b.Property("pathPending", &NavMeshAgent::pathPending);
    b.Property("hasPath", &NavMeshAgent::hasPath);
    b.Property("velocity", &NavMeshAgent::velocity);
    b.Property("isOnNavMesh", &NavMeshAgent::isOnNavMesh);
    b.Method("SetDestination", &NavMeshAgent::SetDestination);
    b.Method("Warp", &NavMeshAgent::Warp);
    b.Method("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    // An agent enabled before the system exists gets the warning here, and is added later by the
    // NavigationSystem constructor.
    if (detail::NavScene* scene = SceneOf(*this)) scene->Add(*this);
    else Debug::LogWarning("NavMeshAgent on '" + name() + "': the world has no NavigationSystem");
}

void NavMeshAgent::OnDisable() {
    if (detail::NavScene* scene = SceneOf(*this)) scene->Remove(*this);
}

// The scene is handed the agent and no value, so a setter must store its field before calling
// this.
void NavMeshAgent::ParamsChanged() {
    if (detail::NavScene* scene = SceneOf(*this)) scene->Params(*this);
}

void NavMeshAgent::SetSpeed(float v) {
    if (!Accept(*this, "speed", v)) return;
    speed_ = v;
    ParamsChanged();
}

void NavMeshAgent::SetAcceleration(float v) {
    if (!Accept(*this, "acceleration", v)) return;
    acceleration_ = v;
    ParamsChanged();
}

void NavMeshAgent::SetAngularSpeed(float v) {
    if (Accept(*this, "angularSpeed", v)) angularSpeed_ = v;
}

void NavMeshAgent::SetStoppingDistance(float v) {
    if (Accept(*this, "stoppingDistance", v)) stoppingDistance_ = v;
}

void NavMeshAgent::SetRadius(float v) {
    if (!Accept(*this, "radius", v)) return;
    radius_ = v;
    ParamsChanged();
}

void NavMeshAgent::SetHeight(float v) {
    // A zero height passes Accept and is then dropped without a warning, whereas a zero radius is
    // kept.
    if (!Accept(*this, "height", v) || v == 0) return;
    height_ = v;
    ParamsChanged();
}

void NavMeshAgent::SetBaseOffset(float v) {
    // Negative offsets are allowed, so Accept is not used; a non-finite one is ignored silently.
    if (std::isfinite(v)) baseOffset_ = v;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        Debug::LogWarning("NavMeshAgent on '" + name() + "': non-finite destination refused");
        return false;
    }
    // OnDisable has taken a disabled agent out of the scene, so it is treated as having none.
    detail::NavScene* scene = isActiveAndEnabled() ? SceneOf(*this) : nullptr;
    if (!scene) {
        Debug::LogWarning("NavMeshAgent on '" + name() + "': SetDestination needs an enabled agent on a navigation mesh");
        return false;
    }
    if (!scene->SetDestination(*this, target)) return false;
    // Written only after the scene accepts the target, so a refusal does not store the new point.
    destination_ = target;
    return true;
}

void NavMeshAgent::SetIsStopped(bool value) {
    // Kept even without a scene, so the getter still reports what was asked for.
    isStopped_ = value;
    if (detail::NavScene* scene = SceneOf(*this)) scene->SetStopped(*this, value);
}

void NavMeshAgent::ResetPath() {
    if (detail::NavScene* scene = SceneOf(*this)) scene->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    detail::NavScene* scene = isActiveAndEnabled() ? SceneOf(*this) : nullptr;
    if (!scene) {
        Debug::LogWarning("NavMeshAgent on '" + name() + "': Warp needs an enabled agent");
        return false;
    }
    return scene->Warp(*this, position);
}

float NavMeshAgent::remainingDistance() const {
    detail::NavScene* scene = SceneOf(*this);
    // Zero also stands for no scene, so a test for arrival must look at hasPath and pathPending
    // too.
    return scene ? scene->Remaining(*this) : 0.0f;
}

bool NavMeshAgent::pathPending() const {
    detail::NavScene* scene = SceneOf(*this);
    return scene && scene->Pending(*this);
}

bool NavMeshAgent::hasPath() const {
    detail::NavScene* scene = SceneOf(*this);
    return scene && scene->HasPath(*this);
}

Vector3 NavMeshAgent::velocity() const {
    detail::NavScene* scene = SceneOf(*this);
    return scene ? scene->Velocity(*this) : Vector3{};
}

bool NavMeshAgent::isOnNavMesh() const {
    detail::NavScene* scene = SceneOf(*this);
    return scene && scene->OnMesh(*this);
}

}  // namespace hw
