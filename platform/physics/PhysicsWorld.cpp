/*
 * Connects one World to its PhysicsScene: the constructor adds what is already live, and later
 * engine events such as fixed steps, component destruction and scene loads are forwarded to the
 * scene. Of() finds the physics of a world through a one-entry cache shared by all worlds.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace hw {
namespace {

// The last world asked about; queries ask many times a frame.
struct Cache {
    const World* world = nullptr;
    PhysicsWorld* physics = nullptr;
};
Cache& LastLookup() {
    static Cache cache;
    return cache;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), scene_(std::make_unique<detail::PhysicsScene>(world)) {
    // Whatever is already live joins now; the rest joins through its OnEnable.
    for (const auto& o : world.AllObjects()) {
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* col = dynamic_cast<Collider*>(c.get())) scene_->AddCollider(*col);
            else if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) scene_->AddBody(*rb);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Without this reset, Of() could return a dangling pointer, for example when a new World is
    // created at the old address.
    if (LastLookup().physics == this) LastLookup() = {};
}

PhysicsWorld* PhysicsWorld::Of(const World* world) {
    if (!world) return nullptr;
    Cache& cache = LastLookup();
    if (cache.world == world && cache.physics) return cache.physics;
    PhysicsWorld* found = world->GetSystem<PhysicsWorld>();
    // A failed lookup is not stored, so a PhysicsWorld added later is found by the next call.
    if (found) cache = {world, found};
    return found;
}

void PhysicsWorld::FixedStep(float dt) { scene_->Step(dt); }

void PhysicsWorld::ComponentDestroyed(Component& component) { scene_->Forget(component); }

// Forces the update, so that queries right after a load see the loaded transforms.
void PhysicsWorld::SceneLoaded() { scene_->Prepare(true); }

void PhysicsWorld::SyncTransforms() { scene_->Prepare(true); }

bool PhysicsWorld::RawRaycast(Vector3 from, Vector3 to) const { return scene_->RawRaycast(from, to); }

}  // namespace hw
