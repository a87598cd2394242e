/*
 * Checks how rigid bodies move under gravity, forces, explosions and constraints, and how
 * kinematic bodies and child colliders behave. Each test builds its scene with the fixture's
 * helpers, runs Steps to simulate, then reads velocities and transforms. The expected numbers rest
 * on a step of 0.02 seconds. Impulses and velocity changes show at once, while forces and
 * accelerations need a step, so where a test calls Steps matters.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using hw::ForceMode;
using hw::Vector3;

class RigidbodyTest : public hwtest::PhysicsTest {};

TEST_F(RigidbodyTest, ABodyFallsRestsOnTheFloorAndSleeps) {
    Floor();
    hw::BoxCollider* box = Box("Box", {0, 3, 0}, {1, 1, 1});
    hw::Rigidbody* rb = Body(box);
    Steps(10);
    EXPECT_LT(box->transform()->position().y, 2.9f) << "the body writes its transform";
    EXPECT_LT(rb->velocity().y, -1.0f);
    Steps(200);
    // A box of height 1 rests with its centre half a unit above the floor.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_TRUE(rb->IsSleeping());
    // The body must wake on the push itself, as no step runs before the next check.
    rb->AddForce({0, 5, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 push;
        int steps;
        float expectedSpeed;
    };
    // Impulse divides by mass, 4 / 2 = 2, and velocity change does not. Force gives 10 / 2 * 0.02
    // = 0.1 over one step, and acceleration leaves the mass out for 0.2. The step count is 0 where
    // the push acts at once.
    const std::vector<Case> cases = {
        {ForceMode::Impulse, 2, {4, 0, 0}, 0, 2.0f},
        {ForceMode::VelocityChange, 2, {4, 0, 0}, 0, 4.0f},
        {ForceMode::Force, 2, {10, 0, 0}, 1, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 2, {10, 0, 0}, 1, 10.0f * 0.02f},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Earlier balls stay in the world, so each new one is placed 5 further along to keep them
        // from touching. Gravity is off.
        hw::Rigidbody* rb = Body(Sphere("Ball", {x += 5, 10, 0}, 0.5f), false, false);
        rb->SetMass(c.mass);
        Steps(1);
        rb->AddForce(c.push, c.mode);
        Steps(c.steps);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // A second step without a new push must leave the speed alone; a force that was kept would
        // add to it again.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "forces last one step";
    }
}

TEST_F(RigidbodyTest, ExplosionPushFallsOffWithDistance) {
    struct Case {
        Vector3 body;
        float radius, upwards;
        Vector3 expected;  // velocity change of a unit mass, from strength 10 at the origin
    };
    // Strength falls as 1 - distance / radius, measured to the body's centre: 10 * (1 - 1 / 2) =
    // 5. In the lifted case the falloff still uses the true distance, 10 * (1 - 1 / 4) = 7.5, and
    // the lowered centre changes just the direction, so x and y each get 7.5 * 0.7071 = 5.303.
    const std::vector<Case> cases = {
        {{1, 0, 0}, 2, 0, {5, 0, 0}},     // halfway out: half strength
        {{0, 0, 3}, 2, 0, {0, 0, 0}},     // outside the radius: nothing
        {{0, 0, 30}, 0, 0, {0, 0, 10}},   // radius 0: full strength anywhere
        {{1, 0, 0}, 4, 1, {5.303f, 5.303f, 0}},  // centre lowered by 1: lifted at 45 degrees
    };
    float z = 0;
    for (const Case& c : cases) {
        // Shifts the body and the blast together, so their offset stays that of the case while the
        // shards keep far apart.
        z += 100;
        hw::Rigidbody* rb = Body(Sphere("Shard", c.body + Vector3{0, 0, z}, 0.1f), false, false);
        Steps(1);
        rb->AddExplosionForce(10, {0, 0, z}, c.radius, c.upwards, ForceMode::VelocityChange);
        const Vector3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
    }
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    hw::Rigidbody* rb = Body(Box("Slider", {0, 5, 0}, {1, 1, 1}));
    rb->SetConstraints(hw::RigidbodyConstraints::FreezePositionY | hw::RigidbodyConstraints::FreezeRotation);
    Steps(1);
    rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    // Twenty-five steps are half a second, so a speed of 3 along the free axis covers 1.5.
    Steps(25);
    EXPECT_NEAR(rb->transform()->position().y, 5.0f, 1e-4f) << "gravity cannot pull a frozen axis";
    EXPECT_NEAR(rb->transform()->position().x, 1.5f, 0.01f);
    EXPECT_NEAR(hw::Quaternion::Angle(rb->transform()->rotation(), hw::Quaternion::identity()), 0, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushOthers) {
    Floor();
    hw::Rigidbody* pusher = Body(Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}), true);
    hw::Rigidbody* crate = Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1}));
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // The target is worked out from the transform, so a step must follow each call; without it
        // the same target would be set again. Fifty moves of 0.05 take the pusher from -2 to 0.5.
        pusher->MovePosition(pusher->transform()->position() + Vector3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-3f) << "MovePosition reaches the transform";
    EXPECT_GT(crate->transform()->position().x, 0.9f) << "the crate was pushed along";
    EXPECT_NEAR(pusher->velocity().x, 0.05f / 0.02f, 0.01f);
    const hw::Quaternion turned = hw::Quaternion::Euler(0, 30, 0);
    pusher->MoveRotation(turned);
    Steps(1);
    EXPECT_NEAR(hw::Quaternion::Angle(pusher->transform()->rotation(), turned), 0, 0.01f)
        << "MoveRotation reaches the transform";
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-3f) << "and leaves the position";

    // Setting a dynamic body's transform teleports it.
    crate->transform()->SetPosition({10, 3, 0});
    Steps(1);
    EXPECT_NEAR(crate->transform()->position().x, 10, 0.1f) << "it keeps its velocity";
    EXPECT_LT(crate->transform()->position().y, 3);
}

TEST_F(RigidbodyTest, CollidersOnChildrenShapeTheParentsBody) {
    Floor();
    hw::SceneObject* root = Object("Table", {0, 2, 0});
    hw::Rigidbody* rb = root->AddComponent<hw::Rigidbody>();
    // Two legs under one body: it lands on both and stays level.
    for (float x : {-1.0f, 1.0f}) {
        // The legs are added after the body and must still become part of it. Each reaches 1 below
        // the root, 0.5 of offset plus half its height, so the table comes to rest with the root
        // at y 1.
        hw::SceneObject* leg = world.CreateObject("Leg", root->transform());
        leg->transform()->SetLocalPosition({x, -0.5f, 0});
        leg->AddComponent<hw::BoxCollider>()->SetSize({0.2f, 1, 0.2f});
    }
    Steps(150);
    EXPECT_NEAR(root->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(root->transform()->position().x, 0, 0.02f);
    EXPECT_LT(hw::Quaternion::Angle(root->transform()->rotation(), hw::Quaternion::identity()), 1.0f);
    hw::RaycastHit hit;
    ASSERT_TRUE(hw::Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Leg");
    // The collider hit is the child's, while the body reported is the one on its parent.
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(RigidbodyTest, CopiesCarryTheirBodiesAndShapes) {
    Floor();
    hw::BoxCollider* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Body(crate)->SetMass(5);
    auto* ramp = Object("Ramp", {10, 0, 0})->AddComponent<hw::MeshCollider>();
    // Two triangles form a slope rising from y 0 at z -1 to y 1 at z 1, so a ray down at z 0 meets
    // it at 0.5.
    ASSERT_TRUE(ramp->SetMesh({{-1, 0, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3}));
    // Copied before a step has run, and set far enough aside that original and copy do not touch.
    hw::SceneObject* crate2 = world.Instantiate(*crate->gameObject(), {5, 3, 0}, hw::Quaternion::identity());
    hw::SceneObject* ramp2 = world.Instantiate(*ramp->gameObject(), {20, 0, 0}, hw::Quaternion::identity());
    Steps(100);
    EXPECT_NEAR(crate2->transform()->position().y, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(crate2->GetComponent<hw::Rigidbody>()->mass(), 5);
    hw::RaycastHit hit;
    ASSERT_TRUE(hw::Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform, ramp2->transform());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

}  // namespace
