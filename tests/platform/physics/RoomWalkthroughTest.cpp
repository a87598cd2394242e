// A room with a ramp onto a platform, stairs onto a landing with a trigger on
// it, a loose box, and a dropped crate; a player walks a route through it all.
#include <gtest/gtest.h>

#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using hw::Vector3;
using hwtest::Trace;

class Listener : public hw::Component {
public:
    void OnTriggerEnter(hw::Collider* c) override { Trace().push_back("enter " + c->name()); }
    void OnTriggerExit(hw::Collider* c) override { Trace().push_back("exit " + c->name()); }
    void OnCollisionEnter(const hw::Collision& c) override {
        Trace().push_back("hit " + c.collider->name());
        speed = c.relativeVelocity.magnitude();
    }
    float speed = 0;
};

// Walks toward `target` on the level, with the game's gravity and push rules.
class RouteWalker : public hw::Component {
public:
    Vector3 target;
    float vertical = 0;
    void Update() override {
        auto* cc = GetComponent<hw::CharacterController>();
        const float dt = hw::Time::deltaTime();
        Vector3 to = target - transform()->position();
        to.y = 0;
        const Vector3 step = to.magnitude() > 0.05f ? to.normalized() * 3.0f * dt : Vector3{};
        vertical = cc->isGrounded() ? -2.0f : vertical - 15.0f * dt;
        cc->Move(step + Vector3{0, vertical * dt, 0});
    }
    void OnControllerColliderHit(const hw::ControllerColliderHit& hit) override {
        if (hit.rigidbody && !hit.rigidbody->isKinematic() && hit.moveDirection.y >= -0.3f)
            hit.rigidbody->AddForce(Vector3{hit.moveDirection.x, 0, hit.moveDirection.z} * 1.1f,
                                    hw::ForceMode::Impulse);
    }
};

class RoomWalkthroughTest : public hwtest::PhysicsTest {
protected:
    void SetUp() override {
        Trace().clear();
        Floor()->gameObject()->AddComponent<Listener>();
        for (float s : {-1.0f, 1.0f}) {
            Box("Wall", {10 * s, 1.5f, 0}, {0.5f, 3, 20});
            Box("Wall", {0, 1.5f, 10 * s}, {20, 3, 0.5f});
        }
        // A 30 degree ramp from x = 2.27 up onto a platform 1 high.
        Box("Platform", {6, 0.5f, -6}, {4, 1, 4});
        const hw::Quaternion q = hw::Quaternion::AngleAxis(30, Vector3::forward());
        const hw::Quaternion ramp = (q * Vector3::up()).x < 0 ? q : hw::Quaternion::AngleAxis(-30, Vector3::forward());
        const Vector3 up = ramp * Vector3::up(), along = ramp * Vector3::right();
        Box("Ramp", Vector3{4 - 1.732f, 0, -6} - up * 0.05f + along * 1.0f, {2.0f, 0.1f, 4})
            ->transform()->SetRotation(ramp);
        // Five 0.2 steps up along +z onto a landing 1 high, with a trigger on it.
        for (int i = 0; i < 5; ++i)
            Box("Step", {0, 0.1f * static_cast<float>(i + 1), -2 + 0.25f + 0.5f * static_cast<float>(i)},
                {2, 0.2f * static_cast<float>(i + 1), 0.5f});
        Box("Landing", {0, 0.5f, 1.75f}, {2, 1, 2.5f});
        Box("Beacon", {0, 1.75f, 2}, {2, 1.5f, 1}, true)->gameObject()->AddComponent<Listener>();
        Body(Box("Loose", {5, 0.5f, 5}, {1, 1, 1}));
        Body(Box("Dropped", {-6, 2.5f, 6}, {1, 1, 1}));

        hw::SceneObject* p = Object("Player", {-8, 0.05f, -6});
        cc = p->AddComponent<hw::CharacterController>();
        cc->SetCenter({0, 0.9f, 0});
        cc->SetHeight(1.8f);
        cc->SetRadius(0.3f);
        walker = p->AddComponent<RouteWalker>();
        walker->target = p->transform()->position();
    }

    // Walks to a point; returns the highest the feet got.
    float WalkTo(Vector3 target, double seconds) {
        walker->target = target;
        float top = -1;
        for (int i = 0; i < seconds * 60; ++i) {
            Frames(1);
            top = std::max(top, walker->transform()->position().y);
        }
        return top;
    }
    std::string Below() {
        hw::RaycastHit hit;
        const Vector3 head = walker->transform()->position() + Vector3{0, 1.7f, 0};
        return hw::Physics::Raycast(head, Vector3::down(), hit, 5, hw::LayerMask::kDefaultRaycastLayers,
                                    hw::QueryTriggerInteraction::Ignore)
                   ? hit.collider->name()
                   : "";
    }
    bool GroundCheck() {  // the game's: a small sphere at the feet, triggers ignored
        return hw::Physics::CheckSphere(walker->transform()->position() + Vector3{0, 0.14f, 0}, 0.28f,
                                        hw::LayerMask::kEverything, hw::QueryTriggerInteraction::Ignore);
    }

    hw::CharacterController* cc = nullptr;
    RouteWalker* walker = nullptr;
};

TEST_F(RoomWalkthroughTest, APlayerWalksTheRoomAndEveryReportArrives) {
    // The loose box touches the floor from the start; the dropped crate lands
    // at its falling speed.
    Seconds(1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"hit Loose", "hit Dropped"}));
    EXPECT_NEAR(world.Find("Floor")->GetComponent<Listener>()->speed, std::sqrt(2 * 9.81f * 2), 0.3f);
    Trace().clear();

    // Up the ramp onto the platform.
    EXPECT_NEAR(WalkTo({7, 0, -6}, 6), 1.0f, 0.05f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(GroundCheck());
    EXPECT_EQ(Below(), "Platform");

    // Back down, across to the stairs and up onto the landing, into the beacon.
    WalkTo({0, 0, -3}, 6);
    EXPECT_EQ(Below(), "Floor");
    EXPECT_NEAR(walker->transform()->position().y, 0.02f, 0.03f);
    EXPECT_NEAR(WalkTo({0, 0, 2}, 3), 1.0f, 0.05f);
    EXPECT_EQ(Below(), "Landing");
    EXPECT_EQ(Trace(), (std::vector<std::string>{"enter Player"})) << "the controller touches triggers";

    // Off the far edge of the landing: out of the beacon, down to the floor.
    WalkTo({0, 0, 5}, 3);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(Below(), "Floor");

    // Through the loose box, which gets shoved along.
    WalkTo({9, 0, 5}, 3);
    EXPECT_GT(world.Find("Loose")->transform()->position().x, 6.0f);
    EXPECT_LT(walker->transform()->position().x, 9.5f) << "still inside the room";
}

}  // namespace
