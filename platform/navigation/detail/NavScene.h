#pragma once
// Engine-internal: the Detour mesh, its queries and the crowd of one world.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <map>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Object.h"

namespace hw {

class NavMeshAgent;
struct NavMeshHit;
struct NavMeshPath;

namespace detail {

class NavScene {
public:
    NavScene();
    ~NavScene();
    NavScene(const NavScene&) = delete;
    NavScene& operator=(const NavScene&) = delete;

    // Replaces the mesh (false when the data is not a mesh); agents move onto the new one.
    bool Load(const std::vector<unsigned char>& data);
    void Clear();
    bool has() const { return mesh_ != nullptr; }

    bool Sample(Vector3 source, float maxDistance, NavMeshHit& hit) const;
    bool Path(Vector3 from, Vector3 to, NavMeshPath& path) const;

    // Agents.
    void Add(NavMeshAgent& a);
    void Remove(NavMeshAgent& a);
    void Params(NavMeshAgent& a);
    bool SetDestination(NavMeshAgent& a, Vector3 target);
    void SetStopped(NavMeshAgent& a, bool stopped);
    void ResetPath(NavMeshAgent& a);
    bool Warp(NavMeshAgent& a, Vector3 position);
    float Remaining(const NavMeshAgent& a) const;
    bool Pending(const NavMeshAgent& a) const;
    bool HasPath(const NavMeshAgent& a) const;
    Vector3 Velocity(const NavMeshAgent& a) const;
    bool OnMesh(const NavMeshAgent& a) const;
    void Update(float dt);

    int agentCount() const { return static_cast<int>(agents_.size()); }

private:
    struct Agent {
        NavMeshAgent* agent = nullptr;
        int index = -1;  // in the crowd; -1 while off the mesh
        Vector3 written{};
        bool hasTarget = false;
        bool arrived = false;
        dtPolyRef targetRef = 0;
        Vector3 target{};
        float maxSpeed = -1;  // what the crowd was last told
    };

    void Place(Agent& e, bool warn);
    void Unplace(Agent& e);
    void Request(Agent& e);
    dtCrowdAgentParams ParamsFor(const Agent& e) const;
    const dtCrowdAgent* CrowdAgent(const Agent& e) const;
    const Agent* Find(const NavMeshAgent& a) const;
    Agent* Find(const NavMeshAgent& a);
    bool Nearest(Vector3 p, dtPolyRef& ref, Vector3& out) const;
    float RemainingOf(const Agent& e) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    std::map<ObjectId, Agent> agents_;  // creation order
};

}  // namespace detail
}  // namespace hw
