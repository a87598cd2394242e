/*
 * Gives each test a fresh world that already has its physics system, so colliders can be added
 * straight away. The shape builders go through Object to name, place and layer an object, then add
 * one collider and return it; passing that collider to Body makes the object a moving one. Steps
 * then drives everything that was built.
 */
#pragma once
// A world with physics, stepped one fixed step per frame, and builders for
// the usual shapes.

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/TestWorld.h"

namespace hwtest {

class PhysicsTest : public WorldTest {
protected:
    PhysicsTest() { world.AddSystem<hw::PhysicsWorld>(world); }
    // Gravity is a static shared by all worlds, so it is put back here in case a test changed it.
    ~PhysicsTest() override { hw::Physics::gravity = {0, -9.81f, 0}; }

public:  // builders, for case tables too
    // One frame holding exactly one fixed step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(hw::Time::kFixedDeltaTime);
    }

    hw::SceneObject* Object(const std::string& name, hw::Vector3 at, int layer = 0) {
        hw::SceneObject* o = world.CreateObject(name);
        o->transform()->SetPosition(at);
        o->SetLayer(layer);
        return o;
    }
    // size is the full edge length, not half: a box 1 high centred at y = -0.5 has its top at 0.
    hw::BoxCollider* Box(const std::string& name, hw::Vector3 at, hw::Vector3 size,
                         bool trigger = false, int layer = 0) {
        auto* b = Object(name, at, layer)->AddComponent<hw::BoxCollider>();
        b->SetSize(size);
        b->SetIsTrigger(trigger);
        return b;
    }
    hw::SphereCollider* Sphere(const std::string& name, hw::Vector3 at, float radius,
                               bool trigger = false, int layer = 0) {
        auto* s = Object(name, at, layer)->AddComponent<hw::SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        return s;
    }
    // Takes any component of the object, so a collider or a transform will do. The body is
    // returned so that calls such as SetMass can follow.
    hw::Rigidbody* Body(hw::Component* on, bool kinematic = false, bool gravity = true) {
        auto* rb = on->gameObject()->AddComponent<hw::Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // A floor whose top is at y = 0.
    hw::BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace hwtest
