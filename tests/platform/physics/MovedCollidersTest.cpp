#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/RaycastHit.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using hw::Vector3;

class MovedCollidersTest : public hwtest::PhysicsTest {
protected:
    // What a ray straight down at (x, z) meets first, or "".
    std::string Below(float x, float z) {
        hw::RaycastHit hit;
        if (!hw::Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 20)) return "";
        return hit.collider ? hit.collider->name() : "?";
    }
};

// Physics reads again only the colliders whose pose changed: a collider must
// follow whatever moved it, its own transform or any parent's.
TEST_F(MovedCollidersTest, CollidersFollowTheirOwnAndTheirParentsMoves) {
    struct Case {
        const char* what;
        bool body;  // the parent carries a kinematic body, the box is its part
        std::function<void(hw::Transform* grand, hw::Transform* parent, hw::Transform* box)> move;
        float x;  // where the box stands afterwards (z = 0)
    };
    const std::vector<Case> cases = {
        {"its parent moves", false, [](auto*, auto* p, auto*) { p->SetPosition({3, 0, 0}); }, 3},
        {"its grandparent moves", false, [](auto* g, auto*, auto*) { g->Translate({-4, 0, 0}); }, -4},
        {"its grandparent turns about it", false,
         [](auto* g, auto*, auto*) { g->RotateAround({1, 0, 0}, {0, 1, 0}, 180); }, 2},
        {"it moves itself", false, [](auto*, auto*, auto* b) { b->SetLocalPosition({5, 0, 0}); }, 5},
        {"it changes parent", false,
         [](auto*, auto*, auto* b) { b->SetParent(nullptr, false); }, 0},
        {"its body's parent moves", true, [](auto* g, auto*, auto*) { g->SetPosition({6, 0, 0}); }, 6},
        {"its body moves", true, [](auto*, auto* p, auto*) { p->SetPosition({-2, 0, 0}); }, -2},
    };
    for (const Case& c : cases) {
        hw::SceneObject* grand = Object("Grand", {0, 0, 0});
        hw::SceneObject* parent = world.CreateObject("Parent", grand->transform());
        hw::SceneObject* boxObject = world.CreateObject("Box", parent->transform());
        auto* box = boxObject->AddComponent<hw::BoxCollider>();
        box->SetSize({1, 1, 1});
        if (c.body) Body(parent->transform(), true, false);
        Steps(2);
        ASSERT_EQ(Below(0, 0), "Box") << c.what;

        c.move(grand->transform(), parent->transform(), boxObject->transform());
        Steps(1);
        EXPECT_EQ(Below(c.x, 0), "Box") << c.what;
        if (c.x != 0) {
            EXPECT_EQ(Below(0, 0), "") << c.what << ": nothing left behind";
        }
        // Still, it stays found where it is, step after step.
        Steps(3);
        EXPECT_EQ(Below(c.x, 0), "Box") << c.what << ", later";

        world.Destroy(grand);
        world.Destroy(boxObject);
        Steps(1);
    }
}

}  // namespace
