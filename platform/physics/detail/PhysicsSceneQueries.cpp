// Ray, sweep and overlap queries on the Bullet world.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <map>

#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace hw::detail {
namespace {

// Turns ray, sweep and overlap requests into Bullet world tests and Bullet's answers back into
// colliders and hits. Each query builds a callback that first screens whole objects with Accept,
// then maps a reported shape index to a Part and screens that with AcceptPart. The callbacks
// gather results keyed by collider id, except the closest ray, which keeps one hit, and the
// pushes, which keep one entry per contact. The link from Bullet to the engine is the user
// pointer, which holds a PhysObject; an object without one is ignored. The callbacks hold the
// filter by reference, so it must outlive the test.
const PhysObject* ObjectOf(const void* client) {
    auto* o = static_cast<const btCollisionObject*>(client);
    return o ? static_cast<const PhysObject*>(o->getUserPointer()) : nullptr;
}

// An empty Part fails here, so the index lookups can return one instead of signalling an error.
bool LayerOk(const Part& p, const QueryFilter& f) {
    if (!p.collider) return false;
    const int layer = p.collider->gameObject()->layer();
    // The range test comes before the shift, because shifting a 32-bit value by 32 or more is
    // undefined. Layer 8 tests bit 256 of the mask; layer 40 or -1 is refused outright.
    return layer >= 0 && layer < 32 && (f.mask & (1u << static_cast<unsigned>(layer)));
}

// What can be told from the object alone, before any narrow test.
bool Accept(const PhysObject* o, const QueryFilter& f) {
    if (!o || o->parts.empty()) return false;
    if (o->trigger && !f.triggers) return false;
    if (f.ignoreOwner && o->owner == f.ignoreOwner) return false;
    // A compound passes whatever its layers are, since its children may sit on different ones;
    // AcceptPart settles that per child once the hit child is known.
    return o->compound || LayerOk(o->parts[0], f);
}

// For a compound Bullet puts the child index in m_triangleIndex. A missing info gives -1 and so an
// empty Part. For a plain mesh the same field is a triangle number, which is why a plain object
// answers before the index is looked at.
Part PartAt(const PhysObject& o, const btCollisionWorld::LocalShapeInfo* info) {
    if (!o.compound) return o.parts[0];
    const int i = info ? info->m_triangleIndex : -1;
    if (i < 0 || static_cast<size_t>(i) >= o.parts.size()) return {};
    return o.parts[static_cast<size_t>(i)];
}

// The same lookup for contact tests, where Bullet hands over the child index directly.
Part PartAt(const PhysObject& o, int index) {
    if (!o.compound) return o.parts[0];
    if (index < 0 || static_cast<size_t>(index) >= o.parts.size()) return {};
    return o.parts[static_cast<size_t>(index)];
}

bool AcceptPart(const Part& p, const QueryFilter& f) {
    if (!LayerOk(p, f)) return false;
    // Runs after the layer test, which has already ruled out a null collider.
    if (f.ignoreRoot && p.collider->transform()->IsChildOf(*f.ignoreRoot)) return false;
    return true;
}

// Needs a Part whose collider is not null; the body may be null and is then passed on as such.
RaycastHit MakeHit(const Part& p, Vector3 point, Vector3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = p.collider;
    h.transform = p.collider->transform();
    h.rigidbody = p.body;
    return h;
}

btVector3 WorldNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
    // Bullet says with each result whether its normal is already in world space. If not, only the
    // rotation is applied, since a direction has no position to move.
    return (inWorld ? n : o->getWorldTransform().getBasis() * n).normalized();
}

// Keeps the nearest accepted hit. Returning the unchanged closest fraction rejects a hit and
// leaves the ray at its length, while returning the hit's fraction cuts the ray there, so Bullet
// can skip whatever lies farther.
struct RayClosest : btCollisionWorld::RayResultCallback {
    RayClosest(const QueryFilter& filter, const btVector3& d) : f(filter), dir(d) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    const QueryFilter& f;
    btVector3 dir;
    Part part;
    btVector3 normal;

    // Replaces Bullet's own group and mask test, so the QueryFilter alone decides what the ray may
    // meet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accept(ObjectOf(proxy->m_clientObject), f);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        const PhysObject* o = ObjectOf(r.m_collisionObject);
        if (!o) return m_closestHitFraction;
        Part p = PartAt(*o, r.m_localShapeInfo);
        if (!AcceptPart(p, f)) return m_closestHitFraction;
        btVector3 n = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld);
        if (n.dot(dir) >= 0) return m_closestHitFraction;  // leaving a shape it started in
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        part = p;
        normal = n;
        return r.m_hitFraction;
    }
};

struct Nearest {
    Part part;
    float fraction;
    Vector3 point, normal;
};

// Keeps the nearest hit for each collider along the whole ray. The points stay empty here, and
// RaycastAll works them out from the fractions.
struct RayEvery : btCollisionWorld::RayResultCallback {
    RayEvery(const QueryFilter& filter, const btVector3& d) : f(filter), dir(d) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    const QueryFilter& f;
    btVector3 dir;
    std::map<ObjectId, Nearest> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accept(ObjectOf(proxy->m_clientObject), f);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        const PhysObject* o = ObjectOf(r.m_collisionObject);
        if (!o) return m_closestHitFraction;
        Part p = PartAt(*o, r.m_localShapeInfo);
        if (!AcceptPart(p, f)) return m_closestHitFraction;
        btVector3 n = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld);
        if (n.dot(dir) >= 0) return m_closestHitFraction;
        auto [it, fresh] = hits.try_emplace(p.collider->GetInstanceID(),
                                            Nearest{p, r.m_hitFraction, {}, FromBt(n)});
        // One collider can report several times, for example a mesh crossed at 0.6 and then at
        // 0.2; the entry ends up with 0.2 in either order.
        if (!fresh && r.m_hitFraction < it->second.fraction)
            it->second = Nearest{p, r.m_hitFraction, {}, FromBt(n)};
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
};

// Serves both sweeps. With every set the full path is tested; without it each accepted hit
// shortens the path, but farther hits recorded earlier stay in the map, so the caller still has to
// pick the smallest fraction.
struct SweepEvery : btCollisionWorld::ConvexResultCallback {
    SweepEvery(const QueryFilter& filter, const btVector3& d, bool all)
        : f(filter), dir(d), every(all) {}
    const QueryFilter& f;
    btVector3 dir;
    bool every;
    std::map<ObjectId, Nearest> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accept(ObjectOf(proxy->m_clientObject), f);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        const PhysObject* o = ObjectOf(r.m_hitCollisionObject);
        if (!o) return m_closestHitFraction;
        Part p = PartAt(*o, r.m_localShapeInfo);
        if (!AcceptPart(p, f)) return m_closestHitFraction;
        btVector3 n = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorld);
        // Needs a normal that clearly opposes the motion. A shape sliding over a flat floor gives
        // a dot product near 0, and without the margin rounding could turn that floor into an
        // obstacle.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // sliding along or leaving
        Nearest hit{p, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n)};
        auto [it, fresh] = hits.try_emplace(p.collider->GetInstanceID(), hit);
        if (!fresh && r.m_hitFraction < it->second.fraction) it->second = hit;
        if (!every) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        return m_closestHitFraction;
    }
};

// Works in two modes: overlaps gather each collider once, pushes gather each contact deep enough,
// so one collider can give several pushes.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    ContactCollector(const QueryFilter& filter, const btCollisionObject& p) : f(filter), probe(p) {}
    const QueryFilter& f;
    const btCollisionObject& probe;
    std::map<ObjectId, Part> parts;
    std::vector<PhysicsScene::Penetration> pushes;
    float deeperThan = 0;  // overlaps: distance <= 0; pushes: distance < -deeperThan
    bool wantPushes = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accept(ObjectOf(proxy->m_clientObject), f);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // The probe may arrive on either side, and this decides both which index names the other
        // object's child and which way the normal must point.
        const bool probeFirst = w0->getCollisionObject() == &probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const PhysObject* o = static_cast<const PhysObject*>(other->getUserPointer());
        if (!o) return 0;
        Part p = PartAt(*o, probeFirst ? i1 : i0);
        if (!AcceptPart(p, f)) return 0;
        const float d = cp.getDistance();
        if (wantPushes) {
            // Distance is negative inside, so -0.05 becomes a push of depth 0.05, while -0.00005
            // is within the 0.0001 tolerance that Penetrations sets and is dropped.
            if (d < -deeperThan) {
                // Bullet's normal points from the second object to the first.
                btVector3 n = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
                pushes.push_back({FromBt(n), -d});
            }
        } else if (d <= 0) {
            parts.emplace(p.collider->GetInstanceID(), p);
        }
        return 0;
    }
};

}  // namespace

bool PhysicsScene::Raycast(Vector3 from, Vector3 dir, float dist, const QueryFilter& f,
                           RaycastHit& hit) {
    // The direction has to be of unit length for the distances to be right. With dist 10 and a hit
    // fraction of 0.25 the hit lies 2.5 along the ray.
    const btVector3 a = ToBt(from), b = ToBt(from + dir * dist);
    RayClosest cb(f, ToBt(dir));
    dynamics_->rayTest(a, b, cb);
    // A miss leaves the caller's hit untouched.
    if (!cb.hasHit() || !cb.part.collider) return false;
    const float t = cb.m_closestHitFraction;
    hit = MakeHit(cb.part, from + dir * (dist * t), FromBt(cb.normal), dist * t);
    return true;
}

void PhysicsScene::RaycastAll(Vector3 from, Vector3 dir, float dist, const QueryFilter& f,
                              std::vector<RaycastHit>& out) {
    RayEvery cb(f, ToBt(dir));
    dynamics_->rayTest(ToBt(from), ToBt(from + dir * dist), cb);
    out.clear();
    for (auto& [id, h] : cb.hits)
        out.push_back(MakeHit(h.part, from + dir * (dist * h.fraction), h.normal, dist * h.fraction));
    // Bullet reports in no useful order; ties go to the older collider.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

// Colliders the sphere touches at its start come first, in id order, at distance 0 with the normal
// against the direction. The swept ones follow by distance, which is how far the sphere's centre
// has travelled.
void PhysicsScene::SphereCastAll(Vector3 from, float radius, Vector3 dir, float dist,
                                 const QueryFilter& f, std::vector<RaycastHit>& out) {
    out.clear();
    btSphereShape sphere(radius);
    std::vector<Part> inside;
    Overlap(sphere, MakePose(from, Quaternion::identity()), f, inside);
    // The sweep can meet the starting colliders again, so their ids are kept to stop one being
    // listed twice.
    std::vector<ObjectId> skip;
    for (const Part& p : inside) {
        out.push_back(MakeHit(p, from, -dir, 0));
        skip.push_back(p.collider->GetInstanceID());
    }
    // Without a length to sweep, the starting overlaps are the whole answer.
    if (dist <= 0) return;
    SweepEvery cb(f, ToBt(dir), true);
    dynamics_->convexSweepTest(&sphere, MakePose(from, Quaternion::identity()),
                               MakePose(from + dir * dist, Quaternion::identity()), cb, 0);
    std::vector<RaycastHit> swept;
    for (auto& [id, h] : cb.hits)
        if (std::find(skip.begin(), skip.end(), id) == skip.end())
            swept.push_back(MakeHit(h.part, h.point, h.normal, dist * h.fraction));
    std::stable_sort(swept.begin(), swept.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    out.insert(out.end(), swept.begin(), swept.end());
}

void PhysicsScene::Overlap(const btConvexShape& shape, const btTransform& pose,
                           const QueryFilter& f, std::vector<Part>& out) {
    btCollisionObject probe;
    // Bullet's setter takes a non-const pointer. The probe lives on the stack and is never added
    // to the world, so the shape has to last only for this call.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    ContactCollector cb(f, probe);
    dynamics_->contactTest(&probe, cb);
    out.clear();
    for (auto& [id, p] : cb.parts) out.push_back(p);  // ids grow with creation
}

void PhysicsScene::Penetrations(const btConvexShape& shape, const btTransform& pose,
                                const QueryFilter& f, std::vector<Penetration>& out) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    ContactCollector cb(f, probe);
    cb.wantPushes = true;
    cb.deeperThan = 1e-4f;
    dynamics_->contactTest(&probe, cb);
    out = std::move(cb.pushes);
}

bool PhysicsScene::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                         const QueryFilter& f, SweepHit& hit) {
    const btVector3 d = to.getOrigin() - from.getOrigin();
    // Compares the squared length, so moves shorter than about 0.000001 count as none. This also
    // keeps normalized() from dividing by zero; a pure rotation finds nothing.
    if (d.length2() < 1e-12f) return false;
    SweepEvery cb(f, d.normalized(), false);
    dynamics_->convexSweepTest(&shape, from, to, cb, 0);
    const Nearest* best = nullptr;
    // The strict comparison lets the lowest collider id win when fractions are equal, which keeps
    // results repeatable.
    for (auto& [id, h] : cb.hits)
        if (!best || h.fraction < best->fraction) best = &h;
    if (!best) return false;
    hit = {best->part, best->point, best->normal, best->fraction};
    return true;
}

}  // namespace hw::detail
