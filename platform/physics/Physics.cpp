/*
 * Checks the arguments of ray, sphere and overlap queries, then passes them to the current world's
 * PhysicsScene. The shorter overloads and the yes-or-no forms end up in a few full versions. Those
 * validate first, fetch the prepared scene next, and then run the search with a filter made from
 * the layer mask and the trigger rule. Bad input or a world without physics gives an empty result
 * instead of an error the caller must handle.
 */
#include "platform/physics/Physics.h"

#include <cmath>
#include <string>

#include "platform/log/Debug.h"
#include "platform/objects/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace hw {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Finds the current world's scene and lets it take in pending changes before the search. Prepare
// gets false here, where PhysicsWorld::SyncTransforms passes true to force the update. The pointer
// is null when the world has no physics, so callers test it.
detail::PhysicsScene* SceneForQuery() {
    World* world = World::Current();
    PhysicsWorld* physics = PhysicsWorld::Of(world);
    if (!physics) {
        Debug::LogWarning("Physics query in a world without a PhysicsWorld: nothing is hit");
        return nullptr;
    }
    physics->scene().Prepare(false);
    return &physics->scene();
}

// Normalises the direction and clamps the distance; false (with a warning
// for bad input) when there is nothing to query.
bool CheckCast(const char* query, Vector3 origin, Vector3& direction, float& maxDistance) {
    // The distance is tested for NaN alone, because infinity is a legal value that is clamped
    // further down.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Debug::LogWarning(std::string("Physics.") + query + ": non-finite origin, direction or distance");
        return false;
    }
    // The length is measured before dividing, so a near-zero vector cannot produce huge or NaN
    // components. A direction of (0, 0, 2) has length 2 and becomes (0, 0, 1); maxDistance is not
    // scaled with it and stays in world units.
    const float length = direction.magnitude();
    if (length < 1e-6f) {
        Debug::LogWarning(std::string("Physics.") + query + ": zero-length direction");
        return false;
    }
    direction = direction / length;
    // A negative distance finds nothing and logs nothing. Zero passes, and the callers decide what
    // it means.
    if (maxDistance < 0) return false;
    maxDistance = std::min(maxDistance, Physics::kMaxDistance);
    return true;
}

// Zero is accepted here; the sphere queries then raise it to 1e-4 so that the shape keeps some
// size.
bool CheckRadius(const char* query, float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        Debug::LogWarning(std::string("Physics.") + query + ": radius must be finite and not negative");
        return false;
    }
    return true;
}

// UseGlobal reads queriesHitTriggers at the time of the call, so changing that setting affects the
// next query. Of the other two values, Collide gives true and Ignore gives false.
detail::QueryFilter Filter(QueryLayers mask, QueryTriggerInteraction triggers) {
    detail::QueryFilter f;
    f.mask = mask.bits;
    f.triggers = triggers == QueryTriggerInteraction::UseGlobal
                     ? Physics::queriesHitTriggers
                     : triggers == QueryTriggerInteraction::Collide;
    return f;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      QueryLayers layerMask, QueryTriggerInteraction triggers) {
    // Cleared before any check, so a caller that reuses the struct does not see the previous
    // collider after a miss.
    hit = {};
    if (!CheckCast("Raycast", origin, direction, maxDistance)) return false;
    detail::PhysicsScene* scene = SceneForQuery();
    // The scene is fetched before the distance test, so a zero-length ray still warns when the
    // world has no physics.
    if (!scene || maxDistance <= 0) return false;
    return scene->Raycast(origin, direction, maxDistance, Filter(layerMask, triggers), hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryLayers layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit unused;
    return Raycast(origin, direction, unused, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryLayers layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            QueryLayers layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!CheckCast("RaycastAll", origin, direction, maxDistance)) return hits;
    detail::PhysicsScene* scene = SceneForQuery();
    if (!scene || maxDistance <= 0) return hits;
    scene->RaycastAll(origin, direction, maxDistance, Filter(layerMask, triggers), hits);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, QueryLayers layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, QueryLayers layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!CheckCast("SphereCastAll", origin, direction, maxDistance) ||
        !CheckRadius("SphereCastAll", radius))
        return hits;
    detail::PhysicsScene* scene = SceneForQuery();
    // Unlike the ray queries, a sweep of distance zero goes ahead, since the sphere can already
    // overlap something where it starts.
    if (!scene) return hits;
    scene->SphereCastAll(origin, std::max(radius, 1e-4f), direction, maxDistance,
                         Filter(layerMask, triggers), hits);
    return hits;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               QueryLayers layerMask,
                                               QueryTriggerInteraction triggers) {
    return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

// Runs the full sweep and keeps the first entry, so it relies on the nearest-first order and costs
// as much as SphereCastAll. Warnings about bad input therefore carry the name SphereCastAll.
bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, QueryLayers layerMask,
                         QueryTriggerInteraction triggers) {
    hit = {};
    auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, QueryLayers layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!Finite(position)) {
        Debug::LogWarning("Physics.OverlapSphere: non-finite position");
        return out;
    }
    if (!CheckRadius("OverlapSphere", radius)) return out;
    detail::PhysicsScene* scene = SceneForQuery();
    if (!scene) return out;
    btSphereShape sphere(std::max(radius, 1e-4f));
    std::vector<detail::Part> parts;
    // A sphere looks the same in any orientation, so the identity rotation is enough.
    scene->Overlap(sphere, detail::MakePose(position, Quaternion::identity()),
                   Filter(layerMask, triggers), parts);
    for (const auto& p : parts) out.push_back(p.collider);
    return out;
}

// Collects the whole overlap list just to see whether it is empty, so it saves no work over
// OverlapSphere.
bool Physics::CheckSphere(Vector3 position, float radius, QueryLayers layerMask,
                          QueryTriggerInteraction triggers) {
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

void Physics::SyncTransforms() {
    // Does nothing, and does not warn, when the current world has no physics.
    if (PhysicsWorld* physics = PhysicsWorld::Of(World::Current())) physics->SyncTransforms();
}

}  // namespace hw
