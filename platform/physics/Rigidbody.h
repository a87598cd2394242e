#pragma once
// Rigidbody: puts its object under the physics simulation.
//
// A non-kinematic body is moved by the fixed steps, which write its object's
// transform after each step; setting the transform yourself teleports it. A
// kinematic body follows its transform (or MovePosition/MoveRotation) and
// pushes others without being pushed. The body's shape is every collider on its
// object and children that has no nearer Rigidbody; trigger colliders among
// them move with the body. Values read and written without a physics world (or
// while the body is off) are kept and used when it joins.
//
// Units: mass in kg, velocity in units/s, angularVelocity in radians/s around
// world axes. Forces wait for the next fixed step; impulses and velocity
// changes act at once. Bodies fall asleep when nearly still for a while.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;
namespace detail {
class PhysicsScene;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::constraints.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

class Rigidbody : public Component {
public:
    static void Bind(TypeBuilder<Rigidbody>& b);

    float mass() const { return mass_; }
    // Mass must be positive; anything else is refused with a warning.
    void SetMass(float m);
    // Linear damping per second: velocity shrinks by drag * dt each step.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    int constraints() const { return constraints_; }
    void SetConstraints(int bits);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    // The body's pose in the simulation (its transform's, between steps).
    Vector3 position() const;
    Quaternion rotation() const;

    // Ignored on kinematic bodies. Non-finite input is refused with a warning.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, scaled by 1 - distance / radius (a radius of
    // 0 gives full strength at any distance; beyond the radius nothing). The
    // direction is taken from a point `upwardsModifier` below `position`, which
    // lifts what it pushes. Distance and direction use the body's centre.
    void AddExplosionForce(float explosionForce, Vector3 position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // Kinematic: moves there during the next step, pushing what is in the way.
    // Non-kinematic: teleports there at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{};
    Vector3 angularVelocity_{};
};

}  // namespace hw
