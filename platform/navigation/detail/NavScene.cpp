/*
 * Keeps one Detour mesh with its query object and crowd, answers point and path queries on it, and
 * moves agents over it. The crowd simulates the agents, while the map holds what must outlast a
 * crowd slot: the agent pointer, its target and the last position written to its transform. Load
 * builds the three Detour objects and places the registered agents; Clear takes them off again but
 * keeps their entries. Update first passes outside moves and braking to the crowd, then steps it,
 * then copies the results back to the transforms. An index of -1 marks an agent without a crowd
 * slot, and most agent calls check for it first.
 */
#include "platform/navigation/detail/NavScene.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Debug.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"

namespace hw::detail {
namespace {

constexpr int kMaxAgents = 512;
// The crowd is set up for agents up to this radius, so ParamsFor clamps larger ones to it.
constexpr float kMaxAgentRadius = 2.0f;
// How far from a point the mesh is searched for it (across, up and down, across).
constexpr float kSearch[3] = {2.0f, 4.0f, 2.0f};
constexpr int kMaxPathPolys = 512;
// Slack on the remaining distance below which Update counts an agent as arrived.
constexpr float kArrived = 0.05f;

std::string Where(Vector3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return buf;
}

Vector3 At(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

NavScene::NavScene() {
    // All 16 flag bits are accepted, so a polygon passes when at least one of its flags is set,
    // such as the 1 the bake writes.
    filter_.setIncludeFlags(0xffff);
    filter_.setExcludeFlags(0);
}

NavScene::~NavScene() { Clear(); }

// Agents stay registered with index -1, so a later Load can place them again. The crowd and the
// query point into the mesh, so the mesh is freed last. Nulling the pointers makes a second call
// harmless.
void NavScene::Clear() {
    for (auto& [id, e] : agents_) e.index = -1;
    if (crowd_) dtFreeCrowd(crowd_);
    if (query_) dtFreeNavMeshQuery(query_);
    if (mesh_) dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
}

// The old mesh is dropped first, so a failed load leaves the scene without one.
bool NavScene::Load(const std::vector<unsigned char>& data) {
    Clear();
    if (data.empty()) return false;
    // DT_TILE_FREE_DATA makes Detour free the tile with dtFree, so it needs its own copy from
    // dtAlloc and can't use the vector's memory.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data.data(), data.size());
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        if (mesh_) dtFreeNavMesh(mesh_);
        else dtFree(copy);
        mesh_ = nullptr;
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    if (!query_ || dtStatusFailed(query_->init(mesh_, 4096)) || !crowd_ ||
        !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_)) {
        // Some of the three objects may exist here and others not; Clear tests each pointer before
        // freeing it.
        Clear();
        return false;
    }
    // Medium-quality avoidance: a few sampling rings, refined three times.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    // Slot 0 is the one ParamsFor selects through obstacleAvoidanceType.
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    for (auto& [id, e] : agents_) Place(e, true);
    return true;
}

// Snaps a point to the mesh. Detour reports success with a zero ref when no polygon lies in the
// search box, so the ref is tested as well as the status. `out` is written only on success.
bool NavScene::Nearest(Vector3 p, dtPolyRef& ref, Vector3& out) const {
    if (!query_) return false;
    ref = 0;
    float pt[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, kSearch, &filter_, &ref, pt)) || !ref) return false;
    out = At(pt);
    return true;
}

bool NavScene::Sample(Vector3 source, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    if (!query_) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(query_->findNearestPoly(&source.x, ext, &filter_, &ref, pt)) || !ref) return false;
    const Vector3 p = At(pt);
    const float d = Vector3::Distance(p, source);
    // The search box reaches farther at its corners than maxDistance. With a limit of 1, a point
    // 0.9 away along both x and z is 1.27 away and is refused.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a straight
// line of corners through it. Nearest fails without a query object, so query_ is set once both
// ends are found.
bool NavScene::Path(Vector3 from, Vector3 to, NavMeshPath& path) const {
    path.ClearCorners();
    dtPolyRef startRef, endRef;
    Vector3 start, end;
    if (!Nearest(from, startRef, start)) {
        Debug::LogWarning("NavMesh.CalculatePath: start " + Where(from) + " is off the navigation mesh");
        return false;
    }
    if (!Nearest(to, endRef, end)) {
        Debug::LogWarning("NavMesh.CalculatePath: end " + Where(to) + " is off the navigation mesh");
        return false;
    }
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys.data(),
                                        &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    Vector3 goal = end;
    // When the end can't be reached, findPath still succeeds with a chain towards it, so only the
    // last polygon tells a full path from a partial one.
    bool complete = polys[static_cast<size_t>(count - 1)] == endRef;
    if (!complete) {  // as near as the mesh allows
        float pt[3];
        query_->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], &end.x, pt, nullptr);
        goal = At(pt);
    }
    std::vector<float> corners(static_cast<size_t>(kMaxPathPolys) * 3);
    int n = 0;
    query_->findStraightPath(&start.x, &goal.x, polys.data(), count, corners.data(), nullptr, nullptr,
                             &n, kMaxPathPolys);
    for (int i = 0; i < n; ++i) path.corners.push_back(At(&corners[static_cast<size_t>(i) * 3]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

// ---- agents ----

const NavScene::Agent* NavScene::Find(const NavMeshAgent& a) const {
    auto it = agents_.find(a.GetInstanceID());
    return it == agents_.end() ? nullptr : &it->second;
}

// Map entries don't move when others are added or removed, so the pointer holds until Remove
// erases this agent.
NavScene::Agent* NavScene::Find(const NavMeshAgent& a) {
    auto it = agents_.find(a.GetInstanceID());
    return it == agents_.end() ? nullptr : &it->second;
}

// Null means there is no crowd or the agent has no slot in it; callers take both as being off the
// mesh.
const dtCrowdAgent* NavScene::CrowdAgent(const Agent& e) const {
    return crowd_ && e.index >= 0 ? crowd_->getAgent(e.index) : nullptr;
}

dtCrowdAgentParams NavScene::ParamsFor(const Agent& e) const {
    const NavMeshAgent& a = *e.agent;
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = std::min(a.radius(), kMaxAgentRadius);
    p.height = a.height();
    p.maxAcceleration = a.acceleration();
    p.maxSpeed = a.speed();
    // Both ranges grow with the clamped radius: 0.5 gives 6 and 15.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    return p;
}

// The entry keeps a plain pointer, so Remove must be called before the agent is destroyed.
void NavScene::Add(NavMeshAgent& a) {
    Agent& e = agents_[a.GetInstanceID()];
    e.agent = &a;
    Place(e, true);
}

void NavScene::Remove(NavMeshAgent& a) {
    auto it = agents_.find(a.GetInstanceID());
    if (it == agents_.end()) return;
    Unplace(it->second);
    agents_.erase(it);
}

// Takes a new crowd slot and snaps the transform to the mesh. It doesn't release an old slot, so
// callers that move a placed agent call Unplace first. On failure the index stays at -1.
void NavScene::Place(Agent& e, bool warn) {
    NavMeshAgent& a = *e.agent;
    // Without a mesh yet (a scene's agents wake before its bake) it waits
    // quietly; asking it to go somewhere is what warns.
    if (!crowd_) return;
    Transform* t = a.transform();
    // The transform sits baseOffset above the feet. At height 3 with an offset of 1 the mesh is
    // searched around height 2, and a hit at 2.1 puts the transform at 3.1.
    const Vector3 feet = t->position() - Vector3{0, a.baseOffset(), 0};
    dtPolyRef ref;
    Vector3 p;
    if (!Nearest(feet, ref, p)) {
        if (warn)
            Debug::LogWarning("NavMeshAgent on '" + a.name() + "' at " + Where(feet) +
                              " is not on the navigation mesh; it stays put");
        return;
    }
    const dtCrowdAgentParams params = ParamsFor(e);
    e.index = crowd_->addAgent(&p.x, &params);
    if (e.index < 0) {
        Debug::LogWarning("NavMeshAgent on '" + a.name() + "': the crowd is full");
        return;
    }
    e.maxSpeed = params.maxSpeed;
    t->SetPosition(p + Vector3{0, a.baseOffset(), 0});
    // Read back from the transform and not reused from the sum above, so rounding inside the
    // transform isn't taken for an outside move in Update.
    e.written = t->position();
    Request(e);
}

void NavScene::Unplace(Agent& e) {
    if (crowd_ && e.index >= 0) crowd_->removeAgent(e.index);
    e.index = -1;
}

// Sends the stored target to the crowd unless the agent is off the mesh, has arrived or is
// stopped. A destination set while stopped is therefore only stored, and goes out when
// SetStopped(false) calls this.
void NavScene::Request(Agent& e) {
    if (!crowd_ || e.index < 0 || !e.hasTarget || e.arrived || e.agent->isStopped()) return;
    crowd_->requestMoveTarget(e.index, e.targetRef, &e.target.x);
}

void NavScene::Params(NavMeshAgent& a) {
    Agent* e = Find(a);
    if (!e || !crowd_ || e->index < 0) return;
    const dtCrowdAgentParams params = ParamsFor(*e);
    crowd_->updateAgentParameters(e->index, &params);
    // This undoes any braking limit; recording it lets the next Update see the difference and
    // brake again.
    e->maxSpeed = params.maxSpeed;
}

// Both failures return before the entry is touched, so an earlier destination stays in force.
bool NavScene::SetDestination(NavMeshAgent& a, Vector3 target) {
    Agent* e = Find(a);
    if (!e || !crowd_ || e->index < 0) {
        Debug::LogWarning("NavMeshAgent on '" + a.name() +
                          "': SetDestination needs an enabled agent on a navigation mesh");
        return false;
    }
    dtPolyRef ref;
    Vector3 p;
    if (!Nearest(target, ref, p)) {
        Debug::LogWarning("NavMeshAgent on '" + a.name() + "': destination " + Where(target) +
                          " is off the navigation mesh");
        return false;
    }
    e->hasTarget = true;
    e->arrived = false;
    e->targetRef = ref;
    e->target = p;
    Request(*e);
    return true;
}

void NavScene::SetStopped(NavMeshAgent& a, bool stopped) {
    Agent* e = Find(a);
    if (!e || !crowd_ || e->index < 0) return;
    if (stopped) {
        const float zero[3] = {0, 0, 0};
        // A velocity request replaces the crowd's move target, but the entry keeps its own copy
        // for resuming.
        crowd_->requestMoveVelocity(e->index, zero);
    } else {
        // Request reads isStopped(), so the agent's own flag must already be cleared when this is
        // called.
        Request(*e);
    }
}

void NavScene::ResetPath(NavMeshAgent& a) {
    Agent* e = Find(a);
    if (!e) return;
    e->hasTarget = false;
    e->arrived = false;
    if (crowd_ && e->index >= 0) crowd_->resetMoveTarget(e->index);
}

// The target point is checked before Unplace, so a refused warp leaves the agent where it was. A
// stored destination survives, and clearing `arrived` lets Place request it again.
bool NavScene::Warp(NavMeshAgent& a, Vector3 position) {
    Agent* e = Find(a);
    dtPolyRef ref;
    Vector3 p;
    if (!e || !Nearest(position, ref, p)) {
        Debug::LogWarning("NavMeshAgent on '" + a.name() + "': cannot warp to " + Where(position) +
                          ", off the navigation mesh");
        return false;
    }
    Unplace(*e);
    a.transform()->SetPosition(p + Vector3{0, a.baseOffset(), 0});
    e->arrived = false;
    Place(*e, true);
    return e->index >= 0;
}

// Adds up the way along the corners the crowd currently knows. From the origin, corners at (3, 0,
// 0) and (3, 0, 4) give 3 + 4 = 7. Without a valid crowd target, or after arrival, it is the
// straight distance to the stored target.
float NavScene::RemainingOf(const Agent& e) const {
    if (!e.hasTarget) return 0;
    const dtCrowdAgent* ag = CrowdAgent(e);
    if (!ag) return Vector3::Distance(e.agent->transform()->position(), e.target);
    const Vector3 pos = At(ag->npos);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || e.arrived)
        return Vector3::Distance(pos, e.target);
    float sum = 0;
    Vector3 prev = pos;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 c = At(&ag->cornerVerts[i * 3]);
        sum += Vector3::Distance(prev, c);
        prev = c;
    }
    // The crowd holds only the next few corners. If the last one isn't the path's end, the rest is
    // taken as a straight line and may come out shorter than the real way.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        sum += Vector3::Distance(prev, At(ag->corridor.getTarget()));
    return sum;
}

float NavScene::Remaining(const NavMeshAgent& a) const {
    const Agent* e = Find(a);
    return e ? RemainingOf(*e) : 0;
}

bool NavScene::Pending(const NavMeshAgent& a) const {
    const Agent* e = Find(a);
    const dtCrowdAgent* ag = e ? CrowdAgent(*e) : nullptr;
    if (!ag || !e->hasTarget) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavScene::HasPath(const NavMeshAgent& a) const {
    const Agent* e = Find(a);
    const dtCrowdAgent* ag = e ? CrowdAgent(*e) : nullptr;
    return ag && e->hasTarget && !Pending(a) && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

Vector3 NavScene::Velocity(const NavMeshAgent& a) const {
    const Agent* e = Find(a);
    const dtCrowdAgent* ag = e ? CrowdAgent(*e) : nullptr;
    return ag ? At(ag->vel) : Vector3{};
}

bool NavScene::OnMesh(const NavMeshAgent& a) const {
    const Agent* e = Find(a);
    const dtCrowdAgent* ag = e ? CrowdAgent(*e) : nullptr;
    return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

// Written as !(dt > 0) so that a NaN step is refused along with zero and negative ones.
void NavScene::Update(float dt) {
    if (!crowd_ || !(dt > 0)) return;
    for (auto& [id, e] : agents_) {
        if (e.index < 0) continue;
        NavMeshAgent& a = *e.agent;
        // Moved by someone else: the agent goes where it was put.
        if (Vector3::Distance(a.transform()->position(), e.written) > 1e-3f) {
            Unplace(e);
            // The target is kept and requested again from the new place, but an agent that had
            // arrived stays there, since `arrived` is still set.
            Place(e, true);
            // An agent put down off the mesh loses its slot, and later updates pass over it until
            // a Warp or a Load places it.
            if (e.index < 0) continue;
        }
        const dtCrowdAgent* ag = CrowdAgent(e);
        // A fresh request becomes valid only after the crowd has worked on it, so braking waits
        // for that.
        if (!e.hasTarget || e.arrived || a.isStopped() || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
            continue;
        // Brake so as to come to rest stoppingDistance short of the end.
        const float left = RemainingOf(e) - a.stoppingDistance();
        if (left <= kArrived) {
            e.arrived = true;
            const float zero[3] = {0, 0, 0};
            crowd_->requestMoveVelocity(e.index, zero);
            continue;
        }
        // The highest speed from which the agent can still stop in `left`, by v = sqrt(2ad). With
        // acceleration 8 and speed 3.5, a distance of 1 allows 4 and so changes nothing, while
        // 0.25 allows only 2.
        const float allowed = std::min(a.speed(), std::sqrt(2.0f * a.acceleration() * left));
        if (std::fabs(allowed - e.maxSpeed) > 1e-3f) {
            // The update replaces the whole parameter set, so it is rebuilt and only the speed is
            // overridden.
            dtCrowdAgentParams params = ParamsFor(e);
            params.maxSpeed = allowed;
            crowd_->updateAgentParameters(e.index, &params);
            e.maxSpeed = allowed;
        }
    }
    crowd_->update(dt, nullptr);
    for (auto& [id, e] : agents_) {
        const dtCrowdAgent* ag = CrowdAgent(e);
        if (!ag) continue;
        NavMeshAgent& a = *e.agent;
        if (e.hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            Debug::LogWarning("NavMeshAgent on '" + a.name() + "': no path to " + Where(e.target));
            // Dropping the target keeps the warning from repeating on every update.
            e.hasTarget = false;
        }
        Transform* t = a.transform();
        t->SetPosition(At(ag->npos) + Vector3{0, a.baseOffset(), 0});
        e.written = t->position();
        // Height is left out so that slopes don't tilt the agent. The limit is on the squared
        // speed, so below 0.1 it keeps its facing and LookRotation gets no near-zero direction.
        const Vector3 flat{ag->vel[0], 0, ag->vel[2]};
        if (a.updateRotation() && flat.sqrMagnitude() > 0.01f)
            t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat),
                                                     a.angularSpeed() * dt));
    }
}

}  // namespace hw::detail
