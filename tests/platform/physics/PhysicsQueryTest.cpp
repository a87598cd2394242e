/*
 * Checks what rays, sphere sweeps and sphere overlaps report against one fixed row of colliders.
 * SetUp builds the row and runs a step; the tests then query it through static Physics calls, and
 * most turn the hits into short text so that names, order and distances are compared together.
 * Layer names are shared static state, so TearDown resets them. Further tests switch colliders
 * off, move them, pass bad input, and query a world that has no physics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using hw::Physics;
using hw::QueryTriggerInteraction;
using hw::RaycastHit;
using hw::Vector3;

// Along +z from (0, 1, 0): a trigger, a box, a box on "Ignore Raycast", a
// sphere on "Props", a one-sided quad facing the ray; a floor under it all.
class PhysicsQueryTest : public hwtest::PhysicsTest {
protected:
    // After the size or radius come the trigger flag and the layer: layer 2 is the one rays skip
    // by default, 8 the one named here.
    void SetUp() override {
        hw::LayerMask::SetLayerName(8, "Props");
        Floor();
        Box("Trigger", {0, 1, 2.5f}, {1, 1, 1}, true);
        // Kinematic, so the crate has a rigidbody for hits to report yet does not fall out of the
        // row.
        Body(Box("Crate", {0, 1, 5}, {1, 1, 1}), true);
        Box("Hidden", {0, 1, 8}, {1, 1, 1}, false, 2);
        Sphere("Ball", {0, 1, 11}, 0.5f, false, 8);
        auto* quad = Object("Window", {0, 1, 14})->AddComponent<hw::MeshCollider>();
        quad->SetPrimitive("Quad");
        Steps(1);
    }
    void TearDown() override { hw::LayerMask::ResetNames(); }

    static std::string Describe(const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const RaycastHit& h : hits) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%s@%.2f", out.empty() ? "" : " ",
                          h.collider->name().c_str(), static_cast<double>(h.distance));
            out += buf;
        }
        return out;
    }
    // The hit must stay a reference: callers fill it in the same call that yields found, and
    // arguments may be evaluated in either order. A by-value parameter could be copied before the
    // query wrote to it.
    static std::vector<RaycastHit> One(bool found, const RaycastHit& hit) {
        return found ? std::vector<RaycastHit>{hit} : std::vector<RaycastHit>{};
    }
};

TEST_F(PhysicsQueryTest, QueriesFindWhatTheirMasksAndTriggerRulesAllow) {
    const Vector3 o{0, 1, 0}, fwd{0, 0, 1};
    RaycastHit hit;
    struct Case {
        const char* what;
        std::function<std::vector<RaycastHit>()> query;
        std::string expected;
    };
    // A ray's distance is the centre's z less the half size: 5 - 0.5 = 4.5 for the crate, 11 - 0.5
    // = 10.5 for the ball. A sweep of radius 0.25 takes off that much more, giving 4.25 and 10.25.
    // Starting at z 2.5, the sweep meets the crate after 4.5 - 2.5 - 0.25 = 1.75.
    const std::vector<Case> cases = {
        {"nearest hit includes triggers by default",
         [&] { return One(Physics::Raycast(o, fwd, hit), hit); }, "Trigger@2.00"},
        {"nearest hit ignoring triggers",
         [&] { return One(Physics::Raycast(o, fwd, hit, 100, hw::LayerMask::kDefaultRaycastLayers,
                                           QueryTriggerInteraction::Ignore), hit); },
         "Crate@4.50"},
        {"range stops short of everything",
         [&] { return One(Physics::Raycast(o, fwd, hit, 1.9f), hit); }, ""},
        {"all hits, nearest first, skip Ignore Raycast, quad hit from its front",
         [&] { return Physics::RaycastAll(o, fwd); },
         "Trigger@2.00 Crate@4.50 Ball@10.50 Window@14.00"},
        {"every layer includes Ignore Raycast",
         [&] { return Physics::RaycastAll(o, fwd, 9, hw::LayerMask::kEverything); },
         "Trigger@2.00 Crate@4.50 Hidden@7.50"},
        {"a mask by name",
         [&] { return Physics::RaycastAll(o, fwd, 100, hw::LayerMask::GetMask({"Props"})); },
         "Ball@10.50"},
        {"a ray starting inside a box does not hit it",
         [&] { return Physics::RaycastAll({0, 1, 5}, fwd, 6); }, "Ball@5.50"},
        {"a quad is not hit from behind",
         [&] { return Physics::RaycastAll({0, 1, 16}, {0, 0, -1}, 3); }, ""},
        {"a sphere sweep reaches each shape a radius early",
         [&] { return Physics::SphereCastAll(o, 0.25f, fwd, 12); },
         "Trigger@1.75 Crate@4.25 Ball@10.25"},
        {"the nearest hit of the same sweep",
         [&] { return One(Physics::SphereCast(o, 0.25f, fwd, hit, 12), hit); }, "Trigger@1.75"},
        {"the nearest hit of the sweep, ignoring triggers",
         [&] {
             return One(Physics::SphereCast(o, 0.25f, fwd, hit, 12,
                                            hw::LayerMask::kDefaultRaycastLayers,
                                            QueryTriggerInteraction::Ignore),
                        hit);
         },
         "Crate@4.25"},
        {"a sweep starting inside a trigger reports it first at 0",
         [&] { return Physics::SphereCastAll({0, 1, 2.5f}, 0.25f, fwd, 3); },
         "Trigger@0.00 Crate@1.75"},
        {"the floor under the ray",
         [&] { return One(Physics::Raycast({0, 1, 1}, {0, -1, 0}, hit), hit); }, "Floor@1.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.query()), c.expected) << c.what;
}

TEST_F(PhysicsQueryTest, HitsCarryPointNormalAndOwners) {
    RaycastHit hit;
    // Triggers are ignored because the trigger box stands in front of the crate and would be the
    // nearest hit.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10, hw::LayerMask::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.transform, world.Find("Crate")->transform());
    EXPECT_EQ(hit.rigidbody, world.Find("Crate")->GetComponent<hw::Rigidbody>());
    // Reuses the hit that still names the crate's body, so the null check below also shows that a
    // new hit overwrites the old owner. At z 1 the ray passes clear of the trigger, which begins
    // at z 2.
    ASSERT_TRUE(Physics::Raycast({0, 1, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, OverlapsListTouchingCollidersOldestFirst) {
    auto names = [](const std::vector<hw::Collider*>& cs) {
        std::string out;
        for (auto* c : cs) out += (out.empty() ? "" : " ") + c->name();
        return out;
    };
    // Trigger 0.2 away, crate 1.3 away, floor 1.5 below.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 3.2f}, 1.4f)), "Trigger Crate");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 3.2f}, 1.4f, hw::LayerMask::kDefaultRaycastLayers,
                                           QueryTriggerInteraction::Ignore)),
              "Crate");
    // The floor comes first although it is farthest away, because SetUp made it first.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 3.2f}, 1.6f)), "Floor Trigger Crate");
    // The floor's top is at y 0, so a radius of 0.25 reaches it from a height of 0.2 but not from
    // 0.3.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.2f, 0}, 0.25f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.3f, 0}, 0.25f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 2.5f}, 0.1f, hw::LayerMask::kDefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsQueryTest, SwitchedOffAndMovedCollidersAreSeenAsTheyAre) {
    hw::SceneObject* crate = world.Find("Crate");
    // No step or sync follows the switch: the next query must already leave the collider out. The
    // range of 6 keeps the hidden box and the ball out of the answers.
    crate->GetComponent<hw::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Describe(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 6)), "Trigger@2.00");
    crate->GetComponent<hw::BoxCollider>()->SetEnabled(true);
    world.Find("Trigger")->SetActive(false);
    EXPECT_EQ(Describe(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 6)), "Crate@4.50");

    // A moved static collider is seen after SyncTransforms (or from the next frame).
    world.Find("Ball")->transform()->SetPosition({0, 1, 3});
    Physics::SyncTransforms();
    // The mask leaves out the crate, which is also within range. The ball's near side is at 3 -
    // 0.5 = 2.5.
    EXPECT_EQ(Describe(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 6, hw::LayerMask::GetMask({"Props"}))),
              "Ball@2.50");
    // Scale reaches the shape.
    world.Find("Ball")->transform()->SetLocalScale({2, 2, 2});
    // Doubling the scale makes the radius 1, so the near side moves to 3 - 1 = 2. Here a step, not
    // a sync, brings the change in.
    Steps(1);
    EXPECT_EQ(Describe(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 6, hw::LayerMask::GetMask({"Props"}))),
              "Ball@2.00");
}

TEST_F(PhysicsQueryTest, BadInputFindsNothingAndWarns) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    struct Case {
        const char* what;
        std::function<bool()> query;
        const char* warning;  // null: quietly nothing
    };
    // Each query returns true if it found something, so false is the right answer throughout. The
    // mask for the unknown name is built inside its lambda, which puts its warning within the
    // capture.
    const std::vector<Case> cases = {
        {"zero direction", [&] { return Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit); }, "zero-length"},
        {"NaN origin", [&] { return Physics::Raycast({nan, 1, 0}, {0, 0, 1}, hit); }, "non-finite"},
        {"NaN distance", [&] { return !Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, nan).empty(); },
         "non-finite"},
        {"negative radius",
         [&] { return !Physics::SphereCastAll({0, 1, 0}, -1, {0, 0, 1}).empty(); }, "radius"},
        {"NaN overlap", [&] { return Physics::CheckSphere({0, nan, 0}, 1); }, "non-finite"},
        {"unknown layer name",
         [&] { return Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, hw::LayerMask::GetMask({"Nope"})); },
         "unknown layer"},
        {"negative range", [&] { return Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, -1); }, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a warning from an earlier one cannot satisfy or spoil
        // this check.
        hw::LogCapture log;
        EXPECT_FALSE(c.query()) << c.what;
        if (c.warning) EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, c.warning)) << c.what;
        else EXPECT_EQ(log.Count(hw::LogLevel::Warning), 0u) << c.what;
    }
    // An infinite range is clamped, not refused.
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, std::numeric_limits<float>::infinity()));
}

TEST(PhysicsWithoutWorldTest, QueriesWarnAndFindNothing) {
    hw::World world;
    // The box lies in the ray's path, so finding nothing comes from the world having no physics
    // and not from an empty scene.
    world.CreateObject("Box")->AddComponent<hw::BoxCollider>();
    hw::LogCapture log;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "without a PhysicsWorld"));
}

}  // namespace
