/*
 * Answers point and path queries on the current world's mesh. A query first resets its output,
 * then turns away input Detour could not handle, and only then looks up the mesh and hands over to
 * its NavScene, so a false return leaves no result from an earlier call.
 */
#include "platform/navigation/NavMesh.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavScene.h"
#include "platform/objects/World.h"

namespace hw {
namespace {

// Far past any scene. Detour's nearest-point search squares distances, and loses
// its way (reading through a null pointer) once they overflow.
constexpr float kFar = 1e6f;

// NaN compares false with everything, so this one test turns away NaN, infinities and distant
// values alike.
bool Near(float v) { return std::fabs(v) <= kFar; }
bool InReach(Vector3 v) { return Near(v.x) && Near(v.y) && Near(v.z); }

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
    if (!InReach(source) || !Near(maxDistance)) {
        Debug::LogWarning("NavMesh.SamplePosition: a point or distance that is not finite, or too far");
        return false;
    }
    // A negative distance or an empty mask is a valid question with no answer, so it finds nothing
    // without a warning.
    if (maxDistance < 0 || areaMask == 0) return false;
    detail::NavScene* mesh = MeshForQuery("SamplePosition");
    return mesh && mesh->Sample(source, maxDistance, hit);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (!InReach(from) || !InReach(to)) {
        Debug::LogWarning("NavMesh.CalculatePath: points that are not finite, or too far");
        return false;
    }
    if (areaMask == 0) return false;
    detail::NavScene* mesh = MeshForQuery("CalculatePath");
    return mesh && mesh->Path(from, to, path);
}

}  // namespace hw
