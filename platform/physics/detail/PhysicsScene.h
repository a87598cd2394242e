#pragma once
// Engine-internal: the Bullet side of a PhysicsWorld. Included only by
// platform/physics sources; game code never sees it.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hw {

class CharacterController;
class Rigidbody;
class World;

namespace detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakePose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

enum class BodyKind : std::uint8_t { Static, Kinematic, Dynamic };

// One collider's place in a Bullet object (a compound child, or the whole object).
struct Part {
    Collider* collider = nullptr;  // null once the collider left
    Rigidbody* body = nullptr;
    CharacterController* mover = nullptr;
};

// Scaled triangles that a concave mesh shape points into.
struct MeshBuffers {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// A Bullet collision object with the shapes and colliders it stands for.
struct PhysObject {
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<MeshBuffers> mesh;
    std::vector<Part> parts;  // by compound child index; one for a plain object
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool compound = false;
    ObjectId owner = 0;  // parts of one owner never meet
    bool inWorld = false;
};

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    BodyEntry* body = nullptr;  // the body whose compound holds it, or that it follows
    std::unique_ptr<PhysObject> standalone;
    bool dirty = true;
    bool missingShapeWarned = false;
    // What the standalone object was built from.
    Vector3 position, scale;
    Quaternion rotation;
    ColliderShape shape;
    std::uint64_t poseVersion = 0;  // the transform's pose version those values match
};

struct KinematicTarget : btMotionState {
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = target; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    std::unique_ptr<PhysObject> object;
    std::unique_ptr<KinematicTarget> motion;
    std::vector<ColliderEntry*> parts;  // compound children, in order
    Vector3 com{};  // centre of mass in the transform's frame (world units)
    bool dirty = true;
    // The transform pose the body last wrote or saw.
    Vector3 position, scale;
    Quaternion rotation;
    std::uint64_t poseKey = 0;  // the sum of its and its parts' pose versions then
    std::vector<btTransform> childPoses;  // relative poses the compound was built with
    Vector3 preVelocity{};
    bool pendingPosition = false, pendingRotation = false;
    Vector3 movePosition{};
    Quaternion moveRotation{};
    btRigidBody* rigid() const {
        return object ? static_cast<btRigidBody*>(object->object.get()) : nullptr;
    }
};

struct QueryFilter {
    std::uint32_t mask = LayerMask::kDefaultRaycastLayers;
    bool triggers = true;
    ObjectId ignoreOwner = 0;              // the character mover's own colliders
    const Transform* ignoreRoot = nullptr;  // ... and everything under its object
};

struct SweepHit {
    Part part;
    Vector3 point, normal;
    float fraction = 1;
};

// Pair of collider ids, smaller first.
using PairKey = std::pair<ObjectId, ObjectId>;

class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    World& world() { return world_; }

    // Registration (from the components' hooks).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);     // a change that needs a rebuild
    void BodySettings(Rigidbody& rb);    // gravity, drag, constraints, mass
    void Forget(Component& c);           // destroyed

    // Pending changes in; transforms only once per frame unless forced.
    void Prepare(bool forceTransforms);
    void Step(float dt);

    // Bodies, for Rigidbody's accessors. Null when the body is not simulated.
    BodyEntry* FindBody(const Rigidbody& rb);
    bool Has(const Collider& c) const { return colliders_.count(c.GetInstanceID()) != 0; }
    // The body's transform-origin pose.
    btTransform BodyOrigin(const BodyEntry& b) const;

    // Queries (inputs already checked).
    bool Raycast(Vector3 from, Vector3 dir, float dist, const QueryFilter& f, RaycastHit& hit);
    void RaycastAll(Vector3 from, Vector3 dir, float dist, const QueryFilter& f,
                    std::vector<RaycastHit>& out);
    void SphereCastAll(Vector3 from, float radius, Vector3 dir, float dist, const QueryFilter& f,
                       std::vector<RaycastHit>& out);
    void Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& f,
                 std::vector<Part>& out);
    // Nearest obstacle along a sweep, ignoring surfaces the motion leaves.
    bool Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
               const QueryFilter& f, SweepHit& hit);
    // Contacts that push the shape out of solid colliders.
    struct Penetration {
        Vector3 normal;  // toward the shape
        float depth;
    };
    void Penetrations(const btConvexShape& shape, const btTransform& pose, const QueryFilter& f,
                      std::vector<Penetration>& out);
    bool RawRaycast(Vector3 from, Vector3 to) const;

    // The mover updates its own capsule right after moving.
    void SyncCollider(Collider& c);

    static Vector3 VelocityOf(const Part& p, const BodyEntry* body);

private:
    friend struct PairFilter;

    void Rebuild(ColliderEntry& e);
    void Rebuild(BodyEntry& b);
    void DetachStandalone(ColliderEntry& e);
    void RemoveBodyObject(BodyEntry& b);
    std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vector3 scale, bool forBody,
                                                 std::unique_ptr<MeshBuffers>& mesh,
                                                 Collider& c);
    void AddToWorld(PhysObject& o);
    void RemoveFromWorld(PhysObject& o);
    void SyncStandalone(ColliderEntry& e, bool force);
    void SyncBody(BodyEntry& b);
    void ApplySettings(BodyEntry& b);
    void WriteBack();
    void Report();
    void Purge(ObjectId colliderId);
    BodyEntry* BodyFor(Collider& c);

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    // By instance id, so every pass runs in creation order and runs repeat exactly.
    std::map<ObjectId, std::unique_ptr<ColliderEntry>> colliders_;
    std::map<ObjectId, std::unique_ptr<BodyEntry>> bodies_;
    std::vector<ColliderEntry*> dirtyColliders_;
    std::vector<BodyEntry*> dirtyBodies_;
    long long syncedFrame_ = -1;
    Vector3 gravity_{};

    struct PairState {
        PairKey key;
        Ref<Collider> a, b;
    };
    // Pairs touching after the last step, sorted by key.
    std::vector<PairState> triggerPairs_;
    std::vector<PairState> collisionPairs_;
};

}  // namespace detail
}  // namespace hw
