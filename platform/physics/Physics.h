#pragma once
// Physics: queries against the current world's PhysicsWorld, and global settings.
//
// Every query takes a layer mask (default: every layer but "Ignore Raycast";
// an int, a raw bit set or a LayerMask all work) and a trigger rule: by default
// triggers are hit (queriesHitTriggers), QueryTriggerInteraction::Ignore skips
// them, ::Collide hits them whatever the global says. Disabled colliders and
// inactive objects are never hit.
//
// Distances: an infinite maxDistance means kMaxDistance. A ray that starts
// inside a convex collider does not hit it; mesh colliders are hit from the
// front only. Bad input (NaN, a zero direction, a negative radius) logs a
// warning and finds nothing. Without a PhysicsWorld every query finds nothing
// and warns.
//
// Queries see transforms as of the last fixed step or the first query of the
// frame, whichever is later; re-reading every transform per query would cost
// more than the query. Moving something and querying in the same frame needs
// SyncTransforms() first, or autoSyncTransforms. CharacterController.Move
// updates its own capsule at once.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/objects/LayerMask.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace hw {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// A layer mask argument: accepts ints (-1 = all), bit sets and LayerMask.
struct QueryLayers {
    std::uint32_t bits;
    QueryLayers(int b) : bits(static_cast<std::uint32_t>(b)) {}  // NOLINT: converts like a mask
    QueryLayers(std::uint32_t b) : bits(b) {}                    // NOLINT
    QueryLayers(LayerMask m) : bits(m.value) {}                  // NOLINT
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kMaxDistance = 100000.0f;

    static inline Vector3 gravity{0, -9.81f, 0};
    static inline bool queriesHitTriggers = true;
    static inline bool autoSyncTransforms = false;

    // Nearest hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider along the ray, one hit each (its nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity,
        QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere swept along the ray: every collider it touches, one hit each,
    // nearest first. Colliders the sphere overlaps at the start come first,
    // with distance 0, point at the origin and normal against the direction.
    static std::vector<RaycastHit> SphereCastAll(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = kInfinity,
        QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = kInfinity,
        QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit of the same sweep.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity,
                           QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, in creation order (oldest first).
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius,
        QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius,
                            QueryLayers layerMask = LayerMask::kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes every transform change into the physics world now.
    static void SyncTransforms();
};

}  // namespace hw
