#pragma once
// NavMesh: queries on the current world's navigation mesh (see NavigationSystem).
//
// Without a mesh (no NavigationSystem, nothing baked, or nothing walkable)
// every query finds nothing and warns. Area masks are accepted
// for familiarity; the mesh has one area, so any non-zero mask means it.

#include <vector>

#include "platform/math/Vector3.h"

namespace hw {

struct NavMeshHit {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    float distance = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    // Where the path turns, from the start point to the end point.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest point of the mesh within maxDistance of `source`.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
    // A path between the points nearest to `from` and `to` (each searched
    // within 2 units across and 4 up or down). Complete when it reaches
    // `to`'s point, partial when it gets as near as the mesh allows; false
    // and PathInvalid when either end is off the mesh.
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
};

}  // namespace hw
