/*
 * Mirrors colliders and rigidbodies into a Bullet world and carries the results back to the
 * transforms. Adding or changing a component only queues its entry; Prepare works the queues off,
 * making solid colliders under a body children of that body's compound and giving the others,
 * triggers included, an object of their own. Step then simulates once, WriteBack moves the
 * transforms, and Report runs last. Entries remember the pose and scale they were last built or
 * synced with, and comparing those with the transform tells an outside move from the simulation's
 * own. Bullet keeps raw pointers, so objects leave its world before they are freed.
 */
#include "platform/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace hw::detail {
namespace {

// Given to bodies and standalone colliders alike. Bullet by default multiplies the friction of the
// two objects that touch, so a pair ends up with 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
// Floor for box half extents and for radii, so a zero size or zero scale still gives Bullet a
// shape with some volume.
constexpr float kMinExtent = 1e-4f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

PhysObject* ObjectOf(const btCollisionObject* o) {
    return o ? static_cast<PhysObject*>(o->getUserPointer()) : nullptr;
}

// Finds the character controller that carries a collider: the collider itself if it is one,
// otherwise the nearest one GetComponentInParent finds. Null means nothing of that sort moves it.
CharacterController* MoverOf(const Collider& c) {
    if (auto* self = dynamic_cast<const CharacterController*>(&c))
        return const_cast<CharacterController*>(self);
    return c.gameObject()->GetComponentInParent<CharacterController>();
}

btTransform Offset(Vector3 v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

// Bullet's damping is a fraction lost per second, applied as (1 - d)^dt; ours is
// linear per step: velocity loses drag * dt of itself each step.
float DampingFor(float drag) {
    // Solving (1 - d)^dt = 1 - drag * dt for d gives d = 1 - perStep^(1/dt). With drag 1 and a
    // step of 0.02, perStep is 0.98 and d is 1 - 0.98^50, about 0.636. A drag that would eat the
    // whole velocity in one step returns full damping, and a negative drag is clamped to none.
    const float perStep = 1.0f - drag * Time::kFixedDeltaTime;
    if (perStep <= 0) return 1.0f;
    return Mathf::Clamp(1.0f - std::pow(perStep, 1.0f / Time::kFixedDeltaTime), 0.0f, 1.0f);
}

}  // namespace

// Which pairs Bullet may even look at: parts of one owner never meet; a
// dynamic body meets everything; otherwise only a trigger meets something
// that is not static like itself.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysObject* a = ObjectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysObject* b = ObjectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // Empty parts mark the placeholder shape of a body without solid colliders, which must
        // touch nothing. Owners are a rigidbody's id, or a game object's id for colliders without
        // a body, so two loose colliders on one object ignore each other as well.
        if (!a || !b || a->parts.empty() || b->parts.empty() || a->owner == b->owner) return false;
        if (a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic) return true;
        return (a->trigger || b->trigger) &&
               !(a->kind == BodyKind::Static && b->kind == BodyKind::Static);
    }
};

PhysicsScene::PhysicsScene(World& world) : world_(world) {
    // The order matters: the dispatcher takes the configuration, and the world takes raw pointers
    // to all four parts made before it.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders get their bounds refreshed only when they move.
    dynamics_->setForceUpdateAllAabbs(false);
    // Kept as the value last handed to Bullet; Prepare compares it with Physics::gravity to notice
    // a change.
    gravity_ = Physics::gravity;
    dynamics_->setGravity(ToBt(gravity_));
}

PhysicsScene::~PhysicsScene() {
    // Bullet objects leave the world before they are freed.
    for (auto& [id, b] : bodies_) RemoveBodyObject(*b);
    for (auto& [id, e] : colliders_) DetachStandalone(*e);
}

// ---- registration ----

void PhysicsScene::AddCollider(Collider& c) {
    auto& slot = colliders_[c.GetInstanceID()];
    if (!slot) {
        slot = std::make_unique<ColliderEntry>();
        slot->collider = &c;
    }
    // A clear flag means the entry can be queued at once. A set flag alone does not prove that it
    // is listed, so only then is the list searched.
    if (!slot->dirty || std::find(dirtyColliders_.begin(), dirtyColliders_.end(), slot.get()) ==
                            dirtyColliders_.end()) {
        slot->dirty = true;
        dirtyColliders_.push_back(slot.get());
    }
}

void PhysicsScene::ColliderChanged(Collider& c) {
    if (colliders_.count(c.GetInstanceID())) AddCollider(c);
}

void PhysicsScene::RemoveCollider(Collider& c) {
    auto it = colliders_.find(c.GetInstanceID());
    if (it == colliders_.end()) return;
    ColliderEntry& e = *it->second;
    DetachStandalone(e);
    if (BodyEntry* b = e.body) {
        // The compound keeps this child until the body is rebuilt, so its Part drops the pointer
        // now, and whoever reads parts must expect a null collider.
        if (b->object)
            for (Part& p : b->object->parts)
                if (p.collider == &c) p.collider = nullptr;
        b->parts.erase(std::remove(b->parts.begin(), b->parts.end(), &e), b->parts.end());
        // Marking the body makes Prepare rebuild parts and childPoses together, which SyncBody
        // later pairs by index. A trigger is not in the compound, so removing one needs no
        // rebuild.
        if (!c.isTrigger()) BodyChanged(*b->rb);
    }
    // The queue and the body's list hold plain pointers to the entry, so both let go of it before
    // the erase below frees it.
    dirtyColliders_.erase(std::remove(dirtyColliders_.begin(), dirtyColliders_.end(), &e),
                          dirtyColliders_.end());
    const ObjectId id = c.GetInstanceID();
    colliders_.erase(it);
    Purge(id);
}

void PhysicsScene::AddBody(Rigidbody& rb) {
    auto& slot = bodies_[rb.GetInstanceID()];
    if (!slot) {
        slot = std::make_unique<BodyEntry>();
        slot->rb = &rb;
    }
    BodyChanged(rb);
}

// Queues the body for a full rebuild at the next Prepare. Bodies that were never added are
// ignored, and a body already queued is not listed twice.
void PhysicsScene::BodyChanged(Rigidbody& rb) {
    auto it = bodies_.find(rb.GetInstanceID());
    if (it == bodies_.end()) return;
    BodyEntry* b = it->second.get();
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), b) == dirtyBodies_.end())
        dirtyBodies_.push_back(b);
    b->dirty = true;
}

void PhysicsScene::RemoveBody(Rigidbody& rb) {
    auto it = bodies_.find(rb.GetInstanceID());
    if (it == bodies_.end()) return;
    BodyEntry& b = *it->second;
    // The velocities live in Bullet while the body is in the world. They are copied back to the
    // component here, so a body that joins again starts with them.
    if (btRigidBody* r = b.rigid()) {
        rb.velocity_ = FromBt(r->getLinearVelocity());
        rb.angularVelocity_ = FromBt(r->getAngularVelocity());
    }
    RemoveBodyObject(b);
    // Its colliders stay in the world, now static or under another body.
    for (auto& [id, e] : colliders_)
        if (e->body == &b) {
            // Cleared before the entry is queued: its later Rebuild looks at e.body->rb, and the
            // BodyEntry is freed at the end of this function.
            e->body = nullptr;
            AddCollider(*e->collider);
        }
    dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), &b),
                       dirtyBodies_.end());
    bodies_.erase(it);
}

void PhysicsScene::Forget(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) RemoveCollider(*col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) RemoveBody(*rb);
}

// Finds only bodies that have been built. One that is registered but still waiting for Prepare, or
// left out for a non-finite transform, gives null; BodyFor below returns such entries too.
BodyEntry* PhysicsScene::FindBody(const Rigidbody& rb) {
    auto it = bodies_.find(rb.GetInstanceID());
    return it == bodies_.end() || !it->second->object ? nullptr : it->second.get();
}

BodyEntry* PhysicsScene::BodyFor(Collider& c) {
    // A character controller moves itself, so it never becomes part of a body, even with a
    // Rigidbody on its object or above it.
    if (dynamic_cast<CharacterController*>(&c)) return nullptr;
    Rigidbody* rb = c.attachedRigidbody();
    if (!rb) return nullptr;
    // A Rigidbody that is not registered here counts as none, and the collider is then built as a
    // standalone object.
    auto it = bodies_.find(rb->GetInstanceID());
    return it == bodies_.end() ? nullptr : it->second.get();
}

void PhysicsScene::Purge(ObjectId id) {
    // Drops the remembered trigger and collision pairs that name this collider on either side, so
    // no later pass finds an id whose collider has gone.
    for (auto* pairs : {&triggerPairs_, &collisionPairs_})
        pairs->erase(std::remove_if(pairs->begin(), pairs->end(),
                                    [id](const PairState& p) {
                                        return p.key.first == id || p.key.second == id;
                                    }),
                     pairs->end());
}

// ---- building ----

void PhysicsScene::AddToWorld(PhysObject& o) {
    if (o.inWorld) return;
    // Pairs are chosen by PairFilter; the group and mask let everything through to it.
    if (auto* r = btRigidBody::upcast(o.object.get()))
        dynamics_->addRigidBody(r, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
        dynamics_->addCollisionObject(o.object.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
    o.inWorld = true;
}

void PhysicsScene::RemoveFromWorld(PhysObject& o) {
    if (!o.inWorld) return;
    if (auto* r = btRigidBody::upcast(o.object.get())) dynamics_->removeRigidBody(r);
    else dynamics_->removeCollisionObject(o.object.get());
    o.inWorld = false;
}

void PhysicsScene::DetachStandalone(ColliderEntry& e) {
    if (!e.standalone) return;
    RemoveFromWorld(*e.standalone);
    e.standalone.reset();
}

void PhysicsScene::RemoveBodyObject(BodyEntry& b) {
    if (!b.object) return;
    RemoveFromWorld(*b.object);
    // The object goes first because its btRigidBody holds a raw pointer to the motion state.
    b.object.reset();
    b.motion.reset();
}

// Builds the Bullet shape with the scale baked in, which is why a change of scale always leads to
// a rebuild. The shape is centred on its own origin, and callers add the collider's centre as an
// offset. Null means there is no usable mesh. `mesh` is filled only for a triangle mesh.
std::unique_ptr<btCollisionShape> PhysicsScene::MakeShape(const ColliderShape& s, Vector3 scale,
                                                          bool forBody,
                                                          std::unique_ptr<MeshBuffers>& mesh,
                                                          Collider& c) {
    const Vector3 k = Abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents. Size (2, 1, 0) under scale (1, -3, 1) becomes (1, 1.5,
            // 0), and the next line raises the flat axis to 0.0001.
            Vector3 he = Abs(Vector3::Scale(s.size, k)) * 0.5f;
            he = {std::max(he.x, kMinExtent), std::max(he.y, kMinExtent), std::max(he.z, kMinExtent)};
            return std::make_unique<btBoxShape>(ToBt(he));
        }
        case ColliderShape::Kind::Sphere: {
            float r = std::fabs(s.radius) * std::max({k.x, k.y, k.z});
            return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = Mathf::Clamp(s.direction, 0, 2);
            // Height follows the scale of the capsule's own axis, and the radius follows the
            // larger of the other two.
            const float along = k[axis];
            const float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
            const float r = std::max(std::fabs(s.radius) * across, kMinExtent);
            // Bullet's capsule height leaves out the round ends. Radius 0.5 and height 2 at scale
            // 1 give a cylinder of 2 - 1 = 1. When the ends meet or overlap nothing is left
            // between them, and a sphere of the same radius is used instead.
            const float cylinder = std::fabs(s.height) * along - 2 * r;
            if (cylinder <= kMinExtent) return std::make_unique<btSphereShape>(r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderShape::Kind::Mesh: {
            if (!s.mesh || s.mesh->indices.size() < 3) return nullptr;
            const auto& src = *s.mesh;
            // A part of a body is always a hull, whether the body is kinematic or not; the warning
            // is given only when a dynamic body replaces a mesh that was not marked convex.
            if (s.convex || forBody) {
                if (!s.convex && forBody && c.attachedRigidbody() &&
                    !c.attachedRigidbody()->isKinematic())
                    Debug::LogWarning("MeshCollider on '" + c.name() +
                                      "' moves with a body: using its convex hull");
                auto hull = std::make_unique<btConvexHullShape>();
                // The signed scale is used here, not its absolute value, so a mirrored object gets
                // a mirrored hull. Passing false puts off the bounds, which are then computed once
                // after the last point.
                for (Vector3 v : src.vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
                hull->recalcLocalAabb();
                return hull;
            }
            // Bullet's triangle array only points into these buffers, so they must stay alive and
            // unresized for as long as the shape does. The caller keeps them in the same
            // PhysObject as the shape.
            mesh = std::make_unique<MeshBuffers>();
            mesh->vertices.reserve(src.vertices.size());
            for (Vector3 v : src.vertices) mesh->vertices.push_back(ToBt(Vector3::Scale(v, scale)));
            mesh->indices = src.indices;
            // A mirrored scale turns the faces inside out; keep them facing out.
            if (scale.x * scale.y * scale.z < 0)
                for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
                    std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(mesh->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
            part.m_vertexStride = sizeof(btVector3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            mesh->array = std::make_unique<btTriangleIndexVertexArray>();
            mesh->array->addIndexedMesh(part, PHY_INTEGER);
            return std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
        }
    }
    return nullptr;
}

void PhysicsScene::Rebuild(ColliderEntry& e) {
    Collider& c = *e.collider;
    BodyEntry* b = BodyFor(c);
    // The collider has moved away from its former body, whose compound must be rebuilt without it.
    if (e.body && e.body != b && e.body->rb) BodyChanged(*e.body->rb);
    if (b && !c.isTrigger()) {
        // The body's compound holds it.
        DetachStandalone(e);
        e.body = b;
        // Nothing is built here for a solid part. The body's own Rebuild makes the shape, and many
        // parts changing together cost one rebuild because the body is queued once.
        BodyChanged(*b->rb);
        return;
    }
    if (e.body && e.body == b && !c.isTrigger()) BodyChanged(*b->rb);
    e.body = b;
    DetachStandalone(e);

    Transform* t = c.transform();
    // Remembered so that SyncStandalone can tell whether the transform has moved since, and
    // whether a new scale calls for another build.
    e.position = t->position();
    e.rotation = t->rotation();
    e.scale = t->lossyScale();
    e.shape = c.shape();
    if (!Finite(e.position) || !Finite(e.scale)) {
        Debug::LogWarning("Collider on '" + c.name() + "' has a non-finite transform; left out");
        return;
    }
    auto o = std::make_unique<PhysObject>();
    o->shape = MakeShape(e.shape, e.scale, false, o->mesh, c);
    if (!o->shape) {
        // Warns once per entry, however often it is rebuilt.
        if (!e.missingShapeWarned)
            Debug::LogWarning("Collider on '" + c.name() + "' has no shape (an empty mesh?)");
        e.missingShapeWarned = true;
        return;
    }
    CharacterController* mover = MoverOf(c);
    // Things carried by a body or a controller are kinematic, since their transforms move them;
    // PairFilter also lets their triggers meet static colliders for this reason.
    o->kind = (b || mover) ? BodyKind::Kinematic : BodyKind::Static;
    // A character controller is built as solid even if its trigger flag is set.
    o->trigger = c.isTrigger() && !dynamic_cast<CharacterController*>(&c);
    // PairFilter refuses pairs with equal owners, so this id keeps a trigger from meeting its own
    // body, and a controller from meeting the colliders below it.
    o->owner = b ? b->rb->GetInstanceID()
                 : (mover ? mover->gameObject()->GetInstanceID() : c.gameObject()->GetInstanceID());
    o->parts.push_back({&c, b ? b->rb : nullptr, mover});
    o->object = std::make_unique<btCollisionObject>();
    btCollisionObject& obj = *o->object;
    obj.setCollisionShape(o->shape.get());
    // The PhysObject stays at the same address when its unique_ptr moves into the entry below, so
    // this pointer remains valid.
    obj.setUserPointer(o.get());
    obj.setFriction(kFriction);
    int flags = o->kind == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                            : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (o->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj.setCollisionFlags(flags);
    // Solid statics sleep (nothing moves them); triggers and movers stay awake
    // so their overlaps with resting bodies keep being seen.
    obj.setActivationState(o->kind == BodyKind::Static && !o->trigger ? ISLAND_SLEEPING
                                                                        : DISABLE_DEACTIVATION);
    obj.setWorldTransform(MakePose(e.position, e.rotation) *
                          Offset(Vector3::Scale(e.shape.center, e.scale)));
    e.standalone = std::move(o);
    AddToWorld(*e.standalone);
}

void PhysicsScene::Rebuild(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    // Velocities are saved before the old object is destroyed and given to the new one further
    // down, so changing a collider in mid-flight does not stop the body.
    if (btRigidBody* old = b.rigid()) {
        rb.velocity_ = FromBt(old->getLinearVelocity());
        rb.angularVelocity_ = FromBt(old->getAngularVelocity());
    }
    RemoveBodyObject(b);
    b.parts.clear();
    b.childPoses.clear();
    // Reset so that the next SyncBody compares the poses in full.
    b.poseKey = 0;

    Transform* t = rb.transform();
    b.position = t->position();
    b.rotation = t->rotation();
    b.scale = t->lossyScale();
    if (!Finite(b.position) || !Finite(b.scale)) {
        Debug::LogWarning("Rigidbody on '" + rb.name() + "' has a non-finite transform; left out");
        return;
    }
    const btTransform pose = MakePose(b.position, b.rotation);
    const btTransform inverse = pose.inverse();
    const bool dynamic = !rb.isKinematic();

    auto o = std::make_unique<PhysObject>();
    o->kind = dynamic ? BodyKind::Dynamic : BodyKind::Kinematic;
    o->owner = rb.GetInstanceID();

    struct Child {
        std::unique_ptr<btCollisionShape> shape;
        btTransform local;
        ColliderEntry* entry;
    };
    std::vector<Child> children;
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>()) {
        auto it = colliders_.find(c->GetInstanceID());
        // Skips colliders that are not registered and those that belong to a nearer Rigidbody.
        if (it == colliders_.end() || BodyFor(*c) != &b) continue;
        ColliderEntry& e = *it->second;
        // A trigger that already rides on this body as a kinematic object is left alone. Otherwise
        // it is rebuilt, for example when it was static because the body had not joined yet.
        if (c->isTrigger()) {
            // Triggers ride along as their own objects.
            if (e.body != &b || !e.standalone || e.standalone->kind != BodyKind::Kinematic) {
                e.body = &b;
                e.dirty = false;
                Rebuild(e);
            }
            continue;
        }
        DetachStandalone(e);
        e.body = &b;
        // The collider is dealt with here, so Prepare must not rebuild it again if it is still in
        // its queue.
        e.dirty = false;
        Transform* ct = c->transform();
        const Vector3 cs = ct->lossyScale();
        ColliderShape desc = c->shape();
        std::unique_ptr<MeshBuffers> unused;
        auto shape = MakeShape(desc, cs, true, unused, *c);
        if (!shape) continue;
        // A collider on the body's own object has no relative pose, so the identity avoids the
        // rounding of an inverse times the pose.
        btTransform local = (ct == t ? btTransform::getIdentity()
                                     : inverse * MakePose(ct->position(), ct->rotation())) *
                            Offset(Vector3::Scale(desc.center, cs));
        children.push_back({std::move(shape), local, &e});
    }

    // Centre of mass: the children's bounds, weighted by their volume.
    b.com = {};
    if (!children.empty()) {
        btVector3 sum(0, 0, 0);
        btScalar total = 0;
        for (auto& ch : children) {
            btVector3 lo, hi;
            ch.shape->getAabb(ch.local, lo, hi);
            btVector3 d = hi - lo;
            // The volume is that of the bounds along the body's axes, so a tilted box counts for
            // more than its real volume. The floor keeps the total above zero. Unit cube at x = 0
            // and a cube of side 2 at x = 3: volumes 1 and 8, centre x = (0 + 24) / 9, about 2.67.
            btScalar v = std::max(d.x() * d.y() * d.z(), btScalar(1e-9));
            sum += (lo + hi) * 0.5f * v;
            total += v;
        }
        b.com = FromBt(sum / total);
    }

    btCollisionShape* top = nullptr;
    if (children.empty()) {
        // A body with no solid collider still moves; it just touches nothing.
        o->shape = std::make_unique<btSphereShape>(0.01f);
        top = o->shape.get();
    } else {
        // The compound keeps raw pointers to its child shapes, so o->children takes over their
        // ownership.
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
        for (auto& ch : children) {
            // Bullet puts a body's origin at its centre of mass, so the children are shifted by
            // -com. childPoses keeps the poses before that shift, because SyncBody compares them
            // with poses relative to the transform. parts, childPoses and the compound's children
            // share one index order.
            btTransform local = Offset(-b.com) * ch.local;
            compound->addChildShape(local, ch.shape.get());
            b.childPoses.push_back(ch.local);
            o->parts.push_back({ch.entry->collider, &rb, nullptr});
            b.parts.push_back(ch.entry);
            o->children.push_back(std::move(ch.shape));
        }
        o->compound = true;
        o->shape = std::move(compound);
        top = o->shape.get();
    }

    const btTransform start = pose * Offset(b.com);
    // Bullet treats mass 0 as immovable, so a dynamic body gets at least a tiny mass, and a
    // kinematic one gets exactly 0.
    const float mass = dynamic ? std::max(rb.mass(), 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) top->calculateLocalInertia(mass, inertia);
    if (!dynamic) {
        // Bullet reads a kinematic body's pose from its motion state at each step and works out
        // the velocity from how far it moved. Dynamic bodies have no motion state; WriteBack reads
        // their pose directly.
        b.motion = std::make_unique<KinematicTarget>();
        b.motion->target = start;
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), top, inertia);
    info.m_startWorldTransform = start;
    info.m_friction = kFriction;
    info.m_restitution = 0;
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(start);
    body->setInterpolationWorldTransform(start);
    body->setUserPointer(o.get());
    if (dynamic) {
        body->setSleepingThresholds(0.1f, 0.15f);
        btVector3 lo, hi;
        top->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 d = hi - lo;
        const float minExtent = std::max(std::min({d.x(), d.y(), d.z()}), 0.01f);
        // A body that moves more than half its thinnest extent in a step is swept, so it does not
        // skip through thin things. Bounds of 1 x 1 x 0.2 give a threshold of 0.1 and a swept
        // sphere of radius 0.05.
        body->setCcdMotionThreshold(minExtent * 0.5f);
        body->setCcdSweptSphereRadius(minExtent * 0.25f);
        body->setLinearVelocity(ToBt(rb.velocity_));
        body->setAngularVelocity(ToBt(rb.angularVelocity_));
    } else {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet does not read the motion state of a sleeping kinematic body, so this one must
        // stay awake to follow its target.
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    o->object = std::move(body);
    b.object = std::move(o);
    AddToWorld(*b.object);
    // Must follow AddToWorld: a dynamic body that joins is given the world's gravity, and this
    // puts the body's own in its place.
    ApplySettings(b);
}

void PhysicsScene::ApplySettings(BodyEntry& b) {
    btRigidBody* r = b.rigid();
    if (!r) return;
    Rigidbody& rb = *b.rb;
    const bool dynamic = b.object->kind == BodyKind::Dynamic;
    // Keeps the world's setGravity from overwriting the value set on the next line, which is zero
    // for bodies that do not use gravity.
    r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r->setGravity(dynamic && rb.useGravity() ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
    r->setDamping(DampingFor(rb.drag()), DampingFor(rb.angularDrag()));
    const int k = rb.constraints();
    // A factor of 0 cancels motion along or around an axis. Constraints 80 = 16 + 64 freeze
    // rotation around X and Z, giving the angular factor (0, 1, 0).
    auto free = [k](int bit) { return (k & bit) ? 0.0f : 1.0f; };
    r->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                 free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ)));
    r->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                  free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ)));
    if (dynamic) {
        const float mass = std::max(rb.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        // Inertia depends on mass, so both are set together, and the world-space tensor is then
        // refreshed from them.
        r->getCollisionShape()->calculateLocalInertia(mass, inertia);
        r->setMassProps(mass, inertia);
        r->updateInertiaTensor();
        // Wakes the body, since a sleeping one would not react to new settings such as gravity
        // being switched on.
        r->activate(true);
    }
}

void PhysicsScene::BodySettings(Rigidbody& rb) {
    if (BodyEntry* b = FindBody(rb)) ApplySettings(*b);
}

// ---- keeping Bullet in step with the transforms ----

void PhysicsScene::Prepare(bool forceTransforms) {
    // Colliders go first because rebuilding one may queue its body, which is then built in the
    // same round. A rebuild may also queue further entries, hence the rounds; whatever is left
    // after four stays queued for the next call.
    for (int round = 0; round < 4 && (!dirtyColliders_.empty() || !dirtyBodies_.empty()); ++round) {
        // The queue is taken over whole because Rebuild may add to it during the loop. Entries
        // whose flag was cleared meanwhile, by a body that took them in, are skipped.
        auto cs = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (ColliderEntry* e : cs)
            if (e->dirty) {
                e->dirty = false;
                Rebuild(*e);
            }
        auto bs = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (BodyEntry* b : bs)
            if (b->dirty) {
                b->dirty = false;
                Rebuild(*b);
            }
    }
    if (!(Physics::gravity == gravity_)) {
        gravity_ = Physics::gravity;
        dynamics_->setGravity(ToBt(gravity_));
        // This also wakes dynamic bodies, so those at rest feel the new gravity.
        for (auto& [id, b] : bodies_) ApplySettings(*b);
    }
    // Looking at every transform is costly, so unless it is forced or autoSyncTransforms is on, it
    // happens once per frame.
    if (forceTransforms || Physics::autoSyncTransforms || Time::frameCount() != syncedFrame_) {
        syncedFrame_ = Time::frameCount();
        for (auto& [id, e] : colliders_) SyncStandalone(*e, false);
        for (auto& [id, b] : bodies_) SyncBody(*b);
    }
}

void PhysicsScene::SyncCollider(Collider& c) {
    auto it = colliders_.find(c.GetInstanceID());
    if (it != colliders_.end()) SyncStandalone(*it->second, false);
}

void PhysicsScene::SyncStandalone(ColliderEntry& e, bool force) {
    if (!e.standalone) return;
    Transform* t = e.collider->transform();
    // Only what moved since the last look is read again.
    const std::uint64_t version = t->poseVersion();
    if (!force && version == e.poseVersion) return;
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    const Vector3 s = t->lossyScale();
    // The version can change while the pose does not, as when something is moved and put back. The
    // new version is noted so that the next look ends early.
    if (!force && p == e.position && q == e.rotation && s == e.scale) {
        e.poseVersion = version;
        return;
    }
    if (!(s == e.scale)) {
        Rebuild(e);
        return;
    }
    // The object stays at its last finite pose. The version is not stored, so the transform is
    // looked at again next time.
    if (!Finite(p)) return;
    e.position = p;
    e.rotation = q;
    e.poseVersion = version;
    btCollisionObject& obj = *e.standalone->object;
    obj.setWorldTransform(MakePose(p, q) * Offset(Vector3::Scale(e.shape.center, s)));
    // The world does not refresh the bounds of sleeping objects by itself, so a moved static
    // collider would still be looked for at its old place.
    if (e.standalone->inWorld) dynamics_->updateSingleAabb(&obj);
}

// Turns the centre-of-mass pose that Bullet keeps back into the transform's pose. With com (0, 1,
// 0) and no rotation, a Bullet origin of (0, 5, 0) means a transform at (0, 4, 0).
btTransform PhysicsScene::BodyOrigin(const BodyEntry& b) const {
    const btRigidBody* r = b.rigid();
    return r ? r->getWorldTransform() * Offset(-b.com) : MakePose(b.position, b.rotation);
}

void PhysicsScene::SyncBody(BodyEntry& b) {
    btRigidBody* r = b.rigid();
    if (!r) return;
    Transform* t = b.rb->transform();
    // Versions only grow, so an unchanged sum means neither the body nor a part moved.
    std::uint64_t key = t->poseVersion();
    for (const ColliderEntry* part : b.parts)
        if (part->collider) key += part->collider->transform()->poseVersion();
    if (key == b.poseKey && !b.pendingPosition && !b.pendingRotation) return;
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    if (!(t->lossyScale() == b.scale)) {
        Rebuild(b);
        return;
    }
    // Colliders on child objects that moved relative to the body reshape it.
    const btTransform inverse = MakePose(p, q).inverse();
    for (size_t i = 0; i < b.parts.size() && i < b.childPoses.size(); ++i) {
        Collider* c = b.parts[i]->collider;
        Transform* ct = c->transform();
        if (ct == t) continue;
        btTransform local = inverse * MakePose(ct->position(), ct->rotation()) *
                            Offset(Vector3::Scale(c->shape().center, ct->lossyScale()));
        // q and -q are the same rotation, so the absolute dot product is compared with 1. The
        // tolerance keeps rounding from causing a rebuild at every sync.
        if (!(local.getOrigin() - b.childPoses[i].getOrigin()).fuzzyZero() ||
            std::fabs(std::fabs(local.getRotation().dot(b.childPoses[i].getRotation())) - 1) > 1e-6f) {
            Rebuild(b);
            return;
        }
    }
    // WriteBack stores the pose it wrote, so a difference here comes from outside the simulation.
    // After a plain step the poses match and only the key is renewed.
    const bool moved = !(p == b.position) || !(q == b.rotation);
    if (!moved && !b.pendingPosition && !b.pendingRotation) {
        b.poseKey = key;
        return;
    }
    if (!Finite(p)) return;
    Vector3 target = b.pendingPosition ? b.movePosition : p;
    Quaternion targetRot = b.pendingRotation ? b.moveRotation : q;
    if (moved) {  // set on the transform: that wins over a pending move
        target = p;
        targetRot = q;
        b.pendingPosition = b.pendingRotation = false;
    }
    const btTransform world = MakePose(target, targetRot) * Offset(b.com);
    if (b.object->kind == BodyKind::Kinematic) {
        // The interpolation transform is left at the old pose on purpose: Bullet takes the
        // velocity from the gap between the two, and that is what pushes other bodies. Pending
        // flags stay set until WriteBack has moved the transform.
        b.motion->target = world;
        r->setWorldTransform(world);
    } else {
        r->setWorldTransform(world);
        // Moving both transforms makes this a jump and not a motion; the body keeps its velocity.
        r->setInterpolationWorldTransform(world);
        r->activate(true);
        b.pendingPosition = b.pendingRotation = false;
    }
    b.position = p;
    b.rotation = q;
    b.poseKey = key;
    if (b.object->inWorld) dynamics_->updateSingleAabb(r);
}

void PhysicsScene::WriteBack() {
    for (auto& [id, bp] : bodies_) {
        BodyEntry& b = *bp;
        btRigidBody* r = b.rigid();
        if (!r) continue;
        const bool kinematicMove =
            b.object->kind == BodyKind::Kinematic && (b.pendingPosition || b.pendingRotation);
        // Sleeping dynamic bodies have not moved, and a kinematic body already matches its
        // transform unless MovePosition or MoveRotation asked for more.
        if (b.object->kind == BodyKind::Dynamic ? !r->isActive() : !kinematicMove) continue;
        const btTransform origin = BodyOrigin(b);
        Transform* t = b.rb->transform();
        t->SetPositionAndRotation(FromBt(origin.getOrigin()), FromBt(origin.getRotation()));
        // Read back from the transform, not copied from origin, so any rounding on the way is
        // included and SyncBody does not take this write for an outside move.
        b.position = t->position();
        b.rotation = t->rotation();
        b.pendingPosition = b.pendingRotation = false;
    }
    // Triggers riding on bodies follow them.
    for (auto& [id, e] : colliders_)
        if (e->body && e->standalone) SyncStandalone(*e, false);
}

// Gives the velocity a part had when contacts were found. A dynamic body's current velocity has
// already been changed by the solver, so the value saved in Step is used. Parts without a built
// body or a mover count as still.
Vector3 PhysicsScene::VelocityOf(const Part& p, const BodyEntry* body) {
    if (body && body->object) {
        if (body->object->kind == BodyKind::Dynamic) return body->preVelocity;
        return FromBt(body->rigid()->getLinearVelocity());
    }
    if (p.mover) return p.mover->velocity();
    return {};
}

void PhysicsScene::Step(float dt) {
    Prepare(true);
    for (auto& [id, b] : bodies_) {
        btRigidBody* r = b->rigid();
        if (!r || b->object->kind != BodyKind::Dynamic) continue;
        // What the body moves at as the step's contacts are found.
        btVector3 v = r->getLinearVelocity();
        // Adds what this step's forces and gravity will contribute. Force 10 on mass 2 over 0.02 s
        // adds 10 / 2 * 0.02 = 0.1. Bullet has already removed frozen axes from the total force,
        // so only gravity needs the linear factor.
        if (r->isActive())
            v += (r->getTotalForce() * r->getInvMass() + r->getGravity() * r->getLinearFactor()) * dt;
        b->preVelocity = FromBt(v);
    }
    // With 0 substeps Bullet advances by exactly dt in a single step and does not split or
    // interpolate it.
    dynamics_->stepSimulation(dt, 0);
    WriteBack();
    // Transforms and Bullet agree now, so an unforced Prepare later in this frame need not scan
    // them again.
    syncedFrame_ = Time::frameCount();
    Report();
}

// Asks the Bullet world as it stands: nothing is synced first, and hits are not sorted out by
// trigger or owner. Only whether something was hit is returned.
bool PhysicsScene::RawRaycast(Vector3 from, Vector3 to) const {
    btCollisionWorld::ClosestRayResultCallback cb(ToBt(from), ToBt(to));
    dynamics_->rayTest(ToBt(from), ToBt(to), cb);
    return cb.hasHit();
}

}  // namespace hw::detail
