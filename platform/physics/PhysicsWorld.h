#pragma once
// PhysicsWorld: the simulation of one World. Add it once:
//     world.AddSystem<hw::PhysicsWorld>(world);
// Colliders and bodies already in the world join it; later ones join when
// they are enabled.
//
// Each fixed step: pending shape and transform changes go in, the simulation
// advances, non-kinematic bodies write their transforms, then the reports go
// out: trigger leave, enter and stay, then collision enter, each in the order
// of the pairs' collider creation. A report goes to every component of the
// collider's object (disabled ones too, so they can switch themselves on) and
// of its body's object when that is another object.
//
// Trigger reports need at least one trigger and, on one side or the other, a
// Rigidbody (kinematic included) or a CharacterController. Collision reports
// need two solid colliders and a non-kinematic body on one side.

#include <memory>

#include "platform/math/Vector3.h"
#include "platform/objects/EngineSystem.h"

namespace hw {

class World;
namespace detail {
class PhysicsScene;
}

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of a world, or null when it has none.
    static PhysicsWorld* Of(const World* world);

    void FixedStep(float dt) override;
    void ComponentDestroyed(Component& component) override;
    void SceneLoaded() override;

    // Pushes every pending shape and transform change into the simulation now.
    void SyncTransforms();

    // Bullet's own closest-hit ray query with no filtering, for the benchmarks
    // that weigh our query layer against it.
    bool RawRaycast(Vector3 from, Vector3 to) const;

    detail::PhysicsScene& scene() { return *scene_; }

private:
    World& world_;
    std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace hw
