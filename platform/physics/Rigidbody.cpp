/*
 * Keeps a body's settings in its own fields and mirrors them into the Bullet body while the
 * component is enabled in a world with physics. Setters validate, store the value and then notify
 * the scene, so settings made before the body exists are kept. Motion calls go through Live, which
 * applies pending changes and returns the Bullet body, or null when there is none to act on.
 * Getters then fall back on the stored fields or the transform, and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace hw {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Null when the component has no object or its world has no physics, so the setters also work
// outside a simulation.
detail::PhysicsScene* SceneOf(const Component& c) {
    PhysicsWorld* physics = c.gameObject() ? PhysicsWorld::Of(c.gameObject()->world()) : nullptr;
    return physics ? &physics->scene() : nullptr;
}

// The live Bullet body, with pending changes applied first.
btRigidBody* Live(const Rigidbody& rb, detail::BodyEntry** entry = nullptr) {
    // The entry argument stays untouched on the early return, which is why callers set it to null
    // first. Preparing comes before the lookup, so the caller acts on an up-to-date body.
    detail::PhysicsScene* scene = SceneOf(rb);
    if (!scene || !rb.isActiveAndEnabled()) return nullptr;
    scene->Prepare(false);
    detail::BodyEntry* b = scene->FindBody(rb);
    if (entry) *entry = b;
    return b ? b->rigid() : nullptr;
}

// Hands the flag back, so a caller can warn and leave in one statement.
bool Refuse(const Rigidbody& rb, const char* what, bool bad) {
    if (bad) Debug::LogWarning("Rigidbody on '" + rb.name() + "': " + what + " must be finite");
    return bad;
}

}  // namespace

void Rigidbody::Bind(TypeBuilder<Rigidbody>& b) {
    b.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    b.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    b.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    b.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    b.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    b.Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    b.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    b.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
    // Bound without a setter, so it is read-only by name; Sleep and WakeUp change the state.
    b.Property("isSleeping", &Rigidbody::IsSleeping);
    b.Method("Sleep", &Rigidbody::Sleep);
    b.Method("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() {
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->RemoveBody(*this);
}

void Rigidbody::SetMass(float m) {
    // Zero is refused as well, because Bullet treats a body of zero mass as static.
    if (!std::isfinite(m) || m <= 0) {
        Debug::LogWarning("Rigidbody on '" + name() + "': mass must be positive");
        return;
    }
    mass_ = m;
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->BodySettings(*this);
}

void Rigidbody::SetDrag(float d) {
    if (!std::isfinite(d) || d < 0) return void(Debug::LogWarning("Rigidbody on '" + name() + "': drag must not be negative"));
    drag_ = d;
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->BodySettings(*this);
}

void Rigidbody::SetAngularDrag(float d) {
    if (!std::isfinite(d) || d < 0) return void(Debug::LogWarning("Rigidbody on '" + name() + "': angularDrag must not be negative"));
    angularDrag_ = d;
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->BodySettings(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->BodySettings(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (value == isKinematic_) return;
    isKinematic_ = value;
    // Whatever it moved at as one kind does not carry over to the other.
    velocity_ = angularVelocity_ = {};
    if (btRigidBody* r = Live(*this)) {
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
    }
    // A change of kind is reported through BodyChanged, not through the BodySettings call that the
    // plain setters use. It comes after the velocities are cleared.
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->BodyChanged(*this);
}

void Rigidbody::SetConstraints(int bits) {
    // Bits outside FreezeAll are dropped, not reported.
    constraints_ = bits & RigidbodyConstraints::FreezeAll;
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->BodySettings(*this);
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* r = Live(*this);
    return r ? detail::FromBt(r->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (Refuse(*this, "velocity", !Finite(v))) return;
    // Stored even when there is no live body or the body is kinematic; in those cases Bullet is
    // not touched.
    velocity_ = v;
    if (btRigidBody* r = Live(*this); r && !isKinematic_) {
        r->setLinearVelocity(detail::ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, so without this call it would
        // stay where it is.
        r->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* r = Live(*this);
    return r ? detail::FromBt(r->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (Refuse(*this, "angularVelocity", !Finite(w))) return;
    angularVelocity_ = w;
    if (btRigidBody* r = Live(*this); r && !isKinematic_) {
        r->setAngularVelocity(detail::ToBt(w));
        r->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    detail::BodyEntry* b = nullptr;
    // Bullet's own body transform is that of the centre of mass, which need not be the object's
    // origin, so the pose is read through BodyOrigin.
    if (Live(*this, &b) && b)
        return detail::FromBt(SceneOf(*this)->BodyOrigin(*b).getOrigin());
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    detail::BodyEntry* b = nullptr;
    if (Live(*this, &b) && b)
        return detail::FromBt(SceneOf(*this)->BodyOrigin(*b).getRotation());
    return transform()->rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (Refuse(*this, "force", !Finite(force))) return;
    btRigidBody* r = Live(*this);
    if (!r || isKinematic_) return;
    const btVector3 f = detail::ToBt(force);
    // Bullet divides by the mass, so the two modes that ignore mass multiply by it first. With
    // mass 2 and a force of 10, Force accelerates by 5 and Acceleration passes 20 to get 10.
    // Likewise Impulse changes the velocity by 5 at once, and VelocityChange by 10.
    switch (mode) {
        case ForceMode::Force: r->applyCentralForce(f); break;
        case ForceMode::Acceleration: r->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: r->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: r->applyCentralImpulse(f * mass_); break;
    }
    r->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (Refuse(*this, "torque", !Finite(torque))) return;
    btRigidBody* r = Live(*this);
    if (!r || isKinematic_) return;
    const btVector3 t = detail::ToBt(torque);
    // Acceleration and velocity change ignore the inertia, as their names say.
    switch (mode) {
        case ForceMode::Force: r->applyTorque(t); break;
        case ForceMode::Impulse: r->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
            // The inverse of the inverse tensor is the inertia itself. Bullet multiplies the
            // torque by the inverse inertia again, which leaves t as the angular acceleration.
            r->applyTorque(r->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses Bullet's angular factor, so it is applied
            // here; an axis with factor 0 gets no spin.
            r->setAngularVelocity(r->getAngularVelocity() + t * r->getAngularFactor());
            break;
    }
    r->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 at, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (Refuse(*this, "explosion values",
               !std::isfinite(explosionForce) || !Finite(at) || !std::isfinite(radius) ||
                   !std::isfinite(upwardsModifier)))
        return;
    btRigidBody* r = Live(*this);
    if (!r || isKinematic_) return;
    const Vector3 centre = detail::FromBt(r->getCenterOfMassPosition());
    const float distance = Vector3::Distance(centre, at);
    if (radius > 0 && distance > radius) return;
    // The push fades linearly with distance: force 100, radius 10 and distance 4 give a falloff of
    // 0.6 and a push of 60. A radius of zero or less means no limit and no fading.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vector3 from = at;
    // Lowers the source for the direction alone; the distance above still uses the real point.
    // With the centre at (3, 0, 0), the blast at the origin and a modifier of 4, the direction is
    // (3, 4, 0), normalised to (0.6, 0.8, 0).
    from.y -= upwardsModifier;
    Vector3 dir = centre - from;
    // A body centred on the source has no direction to be pushed in, so it goes straight up
    // instead of dividing by zero.
    dir = dir.sqrMagnitude() > 1e-12f ? dir.normalized() : Vector3::up();
    AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 p) {
    if (Refuse(*this, "position", !Finite(p))) return;
    detail::BodyEntry* b = nullptr;
    // Without a body in the simulation the transform moves at once. Otherwise the target is just
    // recorded in the entry, and the transform is not changed here.
    if (!Live(*this, &b) || !b) {
        transform()->SetPosition(p);
        return;
    }
    b->pendingPosition = true;
    b->movePosition = p;
    // Fills in the other half of the target pose, unless MoveRotation has already set it. The two
    // calls can thus be combined in either order.
    if (!b->pendingRotation) b->moveRotation = transform()->rotation();
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        Debug::LogWarning("Rigidbody on '" + name() + "': rotation must be finite");
        return;
    }
    detail::BodyEntry* b = nullptr;
    if (!Live(*this, &b) || !b) {
        transform()->SetRotation(q);
        return;
    }
    b->pendingRotation = true;
    // Normalised because a rotation needs a unit quaternion, and a finite input may have another
    // length.
    b->moveRotation = q.normalized();
    if (!b->pendingPosition) b->movePosition = transform()->position();
}

void Rigidbody::Sleep() {
    if (btRigidBody* r = Live(*this); r && !isKinematic_) {
        // The velocities are cleared first, so the body does not resume its old motion when it
        // wakes.
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        r->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* r = Live(*this); r && !isKinematic_) r->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* r = Live(*this);
    // A kinematic body, or one that is not in the simulation, reports false.
    return r && !isKinematic_ && r->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace hw
