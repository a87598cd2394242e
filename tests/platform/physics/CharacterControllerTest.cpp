/*
 * Checks how a character controller moves among walls, steps, slopes, ceilings and loose bodies. A
 * small Walker component steers it: each Update makes one Move, and the hits that move reports
 * come back to the Walker, which records them and may push the body. Hero() builds the controller
 * with its Walker and leaves the latter in `walker`, so a test sets the direction only after
 * calling it. The last test switches the Walker off and calls the controller directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/physics/ControllerColliderHit.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using hw::CollisionFlags;
using hw::Vector3;

// Walks like the game's first-person controller: a constant small push down
// while grounded, gravity while not.
class Walker : public hw::Component {
public:
    Vector3 direction;
    float speed = 3;
    float vertical = 0;
    // Keyed by name and filled with emplace, so only the first meeting with each collider is kept;
    // later contacts don't change its direction.
    std::map<std::string, Vector3> touched;  // collider, and the sweep direction that met it
    hw::Rigidbody* lastBody = nullptr;

    void Update() override {
        auto* cc = GetComponent<hw::CharacterController>();
        // The steady -2 presses the controller onto the ground so that it stays grounded on the
        // way down a step or slope. In the air the speed builds up instead, by 0.25 per frame at
        // 60 frames a second.
        vertical = cc->isGrounded() ? -2.0f : vertical - 15.0f * hw::Time::deltaTime();
        const float dt = hw::Time::deltaTime();
        // Normalising keeps a slantwise walk at the same speed as a straight one. Walking and
        // falling go into a single Move, so a hit's direction can come from either part.
        cc->Move(direction.normalized() * (speed * dt) + Vector3{0, vertical * dt, 0});
    }
    void OnControllerColliderHit(const hw::ControllerColliderHit& hit) override {
        touched.emplace(hit.collider->name(), hit.moveDirection);
        // Fixed colliders have no body and kinematic ones aren't moved by forces, so both are
        // recorded above but neither becomes lastBody nor gets pushed.
        if (!hit.rigidbody || hit.rigidbody->isKinematic()) return;
        lastBody = hit.rigidbody;
        // Shoves loose bodies the way the game's push helper does.
        if (push && hit.moveDirection.y >= -0.3f)
            hit.rigidbody->AddForce(Vector3{hit.moveDirection.x, 0, hit.moveDirection.z} * 1.1f,
                                    hw::ForceMode::Impulse);
    }
    // Off unless a test asks for it, so the controller's own effect on bodies can be seen
    // separately.
    bool push = false;
};

class CharacterControllerTest : public hwtest::PhysicsTest {
public:
    void SetUp() override { Floor(); }

    // A controller 2 high, feet at the object's position.
    hw::CharacterController* Hero(Vector3 at) {
        // The object's position is where the feet are: the centre is raised by 1, half the height
        // of 2.
        hw::SceneObject* o = Object("Hero", at);
        auto* cc = o->AddComponent<hw::CharacterController>();
        cc->SetCenter({0, 1, 0});
        walker = o->AddComponent<Walker>();
        return cc;
    }
    // A slab whose top face starts at (x0, 0) on the floor and rises along +x.
    void Ramp(float degrees, float x0) {
        hw::Quaternion q = hw::Quaternion::AngleAxis(degrees, Vector3::forward());
        // A surface that rises along +x has a normal leaning towards -x. If the tilt came out the
        // other way, the angle is negated.
        if ((q * Vector3::up()).x > 0) q = hw::Quaternion::AngleAxis(-degrees, Vector3::forward());
        const Vector3 n = q * Vector3::up(), u = q * Vector3::right();
        const float length = 10, thickness = 0.2f;
        // A box is placed by its centre, so the slab goes half its thickness below the surface and
        // half its length up the slope. For 30 degrees at x0 = 1 that is about (5.38, 2.41).
        hw::BoxCollider* b = Box("Slope", Vector3{x0, 0, 0} - n * (thickness / 2) + u * (length / 2),
                                 {length, thickness, 4});
        b->transform()->SetRotation(q);
    }
    // Belongs to the latest Hero(). Unloading the scene takes the object with it, so call Hero()
    // again before using this.
    Walker* walker = nullptr;
};

TEST_F(CharacterControllerTest, WalksAgainstWallsStepsAndSlopes) {
    struct Case {
        const char* what;
        std::function<void(CharacterControllerTest&)> build;
        Vector3 direction;
        // Where the feet end up after 1.5 s of walking from the origin.
        float minX, maxX, minY, maxY;
        float minZ;
        bool grounded;
        const char* touches;  // null: nothing besides the floor
    };
    // At speed 3, 1.5 s covers 4.5 on open floor. The walls' near faces are at x = 1.5, which less
    // the radius of 0.5 leaves 1.0. Walking slantwise, the z share is about 3.2, of which at least
    // 2.5 must survive the slide. On the 30 degree ramp, x = 4.5 is 3.5 past its foot, so the
    // surface is about 2.0 high.
    const std::vector<Case> cases = {
        {"open floor", [](auto&) {}, {1, 0, 0}, 4.4f, 4.6f, 0, 0.03f, -1, true, nullptr},
        {"a wall stops it a radius short",
         [](auto& t) { t.Box("Wall", {2, 1.5f, 0}, {1, 3, 4}); }, {1, 0, 0}, 0.97f, 1.0f, 0, 0.03f, -1,
         true, "Wall"},
        {"walking at a wall slantwise slides along it",
         [](auto& t) { t.Box("Wall", {2, 1.5f, 0}, {1, 3, 40}); }, {1, 0, 1}, 0.97f, 1.0f, 0, 0.03f,
         2.5f, true, "Wall"},
        {"a 0.25 step is climbed", [](auto& t) { t.Box("Step", {3.5f, 0.125f, 0}, {4, 0.25f, 4}); },
         {1, 0, 0}, 4.4f, 4.6f, 0.24f, 0.28f, -1, true, "Step"},
        {"a 0.5 step blocks", [](auto& t) { t.Box("Step", {3.5f, 0.25f, 0}, {4, 0.5f, 4}); },
         {1, 0, 0}, 0.97f, 1.01f, 0, 0.03f, -1, true, "Step"},
        {"a 30 degree ramp is walked up", [](auto& t) { t.Ramp(30, 1); }, {1, 0, 0}, 4.0f, 4.6f,
         1.8f, 2.2f, -1, true, "Slope"},
        {"a 60 degree slope is not", [](auto& t) { t.Ramp(60, 1); }, {1, 0, 0}, 0.6f, 0.8f, 0, 0.1f,
         -1, true, "Slope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's obstacles and hero. The floor goes too, including the one
        // from SetUp, and has to be laid again.
        world.UnloadScene();
        Floor();
        c.build(*this);
        // Starts half a unit up, so its first contact with the floor comes from falling, which the
        // check on the recorded direction relies on.
        hw::CharacterController* cc = Hero({0, 0.5f, 0});
        walker->direction = c.direction;
        for (int i = 0; i < 90; ++i) world.Step(1.0 / 60);
        const Vector3 p = cc->transform()->position();
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        EXPECT_GE(p.y, c.minY);
        EXPECT_LE(p.y, c.maxY);
        EXPECT_GE(p.z, c.minZ);
        EXPECT_EQ(cc->isGrounded(), c.grounded);
        ASSERT_TRUE(walker->touched.count("Floor")) << "the ground is reported too";
        EXPECT_LT(walker->touched["Floor"].y, -0.8f) << "met by a downward sweep";
        if (c.touches) {
            ASSERT_TRUE(walker->touched.count(c.touches));
            // What it climbs onto is met from above; what blocks it, head on.
            const Vector3 expected = c.minY > 0.1f ? Vector3::down() : c.direction.normalized();
            EXPECT_GT(Vector3::Dot(walker->touched[c.touches], expected), 0.7f);
        }
    }
}

TEST_F(CharacterControllerTest, BodiesBlockItUnlessAHitHandlerPushesThem) {
    for (bool push : {false, true}) {
        world.UnloadScene();
        Floor();
        hw::BoxCollider* crate = Box("Crate", {2, 0.5f, 0}, {1, 1, 1});
        hw::Rigidbody* rb = Body(crate);
        hw::CharacterController* cc = Hero({0, 0.02f, 0});
        walker->direction = {1, 0, 0};
        walker->push = push;
        Seconds(1);
        // The body is reported in both rounds; only what the handler does with it differs.
        EXPECT_EQ(walker->lastBody, rb);
        if (push) {
            EXPECT_GT(crate->transform()->position().x, 2.5f);
        } else {
            EXPECT_NEAR(crate->transform()->position().x, 2.0f, 0.05f) << "the mover alone pushes nothing";
            // The crate's near face is at 1.5, so a controller of radius 0.5 stops at 1.0.
            EXPECT_NEAR(cc->transform()->position().x, 1.0f, 0.05f);
        }
    }
}

TEST_F(CharacterControllerTest, FlagsCeilingsFallingAndOverlapsAtTheStart) {
    Box("Ceiling", {0, 3.5f, 0}, {4, 1, 4});
    hw::CharacterController* cc = Hero({0, 0.02f, 0});
    // Otherwise its Update would add a Move of its own each frame and blur the flags and positions
    // checked here.
    walker->SetEnabled(false);
    Frames(1);
    // The ceiling's underside is at 3 and the controller is 2 high, so of the 2 units asked for
    // only about 1 is possible.
    EXPECT_EQ(cc->Move({0, 2, 0}), CollisionFlags::Above);
    EXPECT_NEAR(cc->transform()->position().y, 1.0f, 0.03f) << "stopped under the ceiling";
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // No walking is asked for, yet the controller must come down again: SimpleMove supplies
        // the fall itself.
        cc->SimpleMove({0, 0, 0});
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, 0.02f, 0.01f);
    EXPECT_NEAR(cc->velocity().y, 0, 0.5f);

    // Started half inside a box, it is pushed out before it moves.
    hw::BoxCollider* crate = Box("Crate", {0.8f, 1, 0}, {1, 2, 1});
    Frames(1);
    cc->Move({0, 0, 0.01f});
    EXPECT_LT(cc->transform()->position().x, 0.8f - 0.5f - 0.5f + 0.01f);
    (void)crate;

    hw::LogCapture log;
    // A NaN in the motion is refused with a warning and no flags, instead of being passed on into
    // the position.
    EXPECT_EQ(cc->Move({std::nanf(""), 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "non-finite"));
}

}  // namespace
