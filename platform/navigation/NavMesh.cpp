/*
 * Checks the arguments of a mesh query, finds the current world's mesh and hands the work to its
 * NavScene. Each query resets its result first, so a refused call leaves no stale hit or corners
 * behind. The area mask is only tested for zero and goes no further.
 */
#include "platform/navigation/NavMesh.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavScene.h"
#include "platform/scene/World.h"

namespace hw {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

detail::NavScene* MeshForQuery(const char* query) {
    World* world = World::Current();
    NavigationSystem* nav = NavigationSystem::Of(world);
    if (nav && nav->hasNavMesh()) return &nav->scene();
    Debug::LogWarning(std::string("NavMesh.") + query + ": there is no navigation mesh; nothing is found");
    return nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    // NaN must be caught here, as it would slip past the `maxDistance < 0` test below.
    if (!Finite(source) || !std::isfinite(maxDistance)) {
        Debug::LogWarning("NavMesh.SamplePosition: non-finite point or distance");
        return false;
    }
    // These refusals are silent, unlike a missing mesh; a distance of exactly 0 is still searched.
    if (maxDistance < 0 || areaMask == 0) return false;
    detail::NavScene* mesh = MeshForQuery("SamplePosition");
    return mesh && mesh->Sample(source, maxDistance, hit);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (!Finite(from) || !Finite(to)) {
        Debug::LogWarning("NavMesh.CalculatePath: non-finite points");
        return false;
    }
    if (areaMask == 0) return false;
    detail::NavScene* mesh = MeshForQuery("CalculatePath");
    return mesh && mesh->Path(from, to, path);
}

}  // namespace hw
