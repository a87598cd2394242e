/*
 * Checks who is told about touching colliders, in what order and with what values, by comparing
 * lines of text. A Recorder on an object appends a line to the shared Trace() for each hook it
 * receives. The tests move, switch or replace objects, step the world, and then compare the whole
 * trace with an exact list, so an extra, lost or reordered report fails as surely as a wrong one.
 * Since all recorders write to the same trace, it must be emptied before each test and between the
 * stages of one.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collision.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using hw::Vector3;
using hwtest::Trace;
using V = std::vector<std::string>;

// Writes "Receiver.Hook(Other)" for every trigger and collision report.
class Recorder : public hw::Component {
public:
    void OnTriggerEnter(hw::Collider* other) override { Log("Enter", other); }
    void OnTriggerStay(hw::Collider* other) override { Log("Stay", other); }
    void OnTriggerExit(hw::Collider* other) override { Log("Exit", other); }
    void OnCollisionEnter(const hw::Collision& c) override {
        // c.collider is the other side's collider: a wall struck by a ball logs "Wall.Hit(Ball)".
        Log("Hit", c.collider);
        // Copied because c is only a reference; the tests read the speed, contacts and impulse
        // long after the hook has returned. A later hit overwrites it.
        last = c;
    }
    void Log(const char* hook, hw::Collider* other) {
        Trace().push_back(name() + "." + hook + "(" + other->name() + ")");
    }
    hw::Collision last;
};

class ContactReportTest : public hwtest::PhysicsTest {
protected:
    void SetUp() override { Trace().clear(); }
    // Copies the trace before clearing it, so the result holds everything logged since the last
    // take, including what happens between calls, and the next call starts empty.
    V StepAndTake(int steps = 1) {
        Steps(steps);
        V t = Trace();
        Trace().clear();
        return t;
    }
};

TEST_F(ContactReportTest, TriggerReportsFollowEntryStayAndLeaving) {
    hw::BoxCollider* zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
    zone->gameObject()->AddComponent<Recorder>()->SetEnabled(false);  // disabled ones hear too
    hw::BoxCollider* crate = Box("Crate", {-3, 1, 0}, {0.5f, 0.5f, 0.5f});
    // Kinematic, so gravity does not move the crate and each stage decides where it is. The body
    // also lets this pair report at all, as the zone has none.
    Body(crate, true);
    crate->gameObject()->AddComponent<Recorder>();
    hw::Transform* t = crate->transform();

    // Stages run in order on the same two objects, each starting from the state the one before
    // left. expected is the full trace of the single step after act.
    struct Stage {
        const char* what;
        std::function<void()> act;
        V expected;
    };
    const std::vector<Stage> stages = {
        {"apart", [] {}, {}},
        {"moved inside", [&] { t->SetPosition({0, 1, 0}); },
         {"Zone.Enter(Crate)", "Crate.Enter(Zone)"}},
        {"still inside", [] {}, {"Zone.Stay(Crate)", "Crate.Stay(Zone)"}},
        {"collider switched off: no leave report", [&] { crate->SetEnabled(false); }, {}},
        {"switched on again: entered afresh", [&] { crate->SetEnabled(true); },
         {"Zone.Enter(Crate)", "Crate.Enter(Zone)"}},
        {"object deactivated: silent", [&] { crate->gameObject()->SetActive(false); }, {}},
        {"reactivated: entered afresh", [&] { crate->gameObject()->SetActive(true); },
         {"Zone.Enter(Crate)", "Crate.Enter(Zone)"}},
        {"the trigger itself switched off and on",
         [&] {
             // Off and on with no step between still ends the old contact: the next step reports
             // Enter, not Stay.
             zone->SetEnabled(false);
             zone->SetEnabled(true);
         },
         {"Zone.Enter(Crate)", "Crate.Enter(Zone)"}},
        {"moved out", [&] { t->SetPosition({3, 1, 0}); }, {"Zone.Exit(Crate)", "Crate.Exit(Zone)"}},
        {"gone", [] {}, {}},
    };
    for (const Stage& s : stages) {
        s.act();
        EXPECT_EQ(StepAndTake(), s.expected) << s.what;
    }
}

TEST_F(ContactReportTest, TriggersNeedABodyOrMoverOnOneSide) {
    Box("Zone", {0, 1, 0}, {2, 2, 2}, true)->gameObject()->AddComponent<Recorder>();
    // A plain collider inside a trigger: both static, no reports.
    Box("Statue", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    // A controller counts as a moving body.
    hw::SceneObject* hero = Object("Hero", {0.5f, 1, 0});
    // The hero stands at x = 0.5, within the zone's -1 to 1. It has no Recorder, so only the
    // zone's side of the pair is logged.
    hero->AddComponent<hw::CharacterController>()->SetHeight(1);
    EXPECT_EQ(StepAndTake(), (V{"Zone.Enter(Hero)"}));

    // A collider on a child of a body reports to the child and to the body's object.
    hw::SceneObject* cart = Object("Cart", {5, 1, 0});
    cart->AddComponent<Recorder>();
    // The cart has the body but no collider of its own; the wheel below supplies the shape.
    Body(cart->transform(), true);
    hw::SceneObject* wheel = world.CreateObject("Wheel", cart->transform());
    wheel->AddComponent<hw::SphereCollider>()->SetRadius(0.3f);
    wheel->AddComponent<Recorder>();
    // The result is dropped on purpose: this step takes in the cart while it is still outside at x
    // = 5, and uses up a Stay line for the hero.
    StepAndTake();
    cart->transform()->SetPosition({-0.5f, 1, 0});
    // Leaves, then enters, then stays, each in the order the colliders were made.
    EXPECT_EQ(StepAndTake(), (V{"Zone.Enter(Wheel)", "Wheel.Enter(Zone)", "Cart.Enter(Zone)",
                                "Zone.Stay(Hero)"}));

    // A trigger on a kinematic body against a plain solid (a placement hologram on a wall).
    world.UnloadScene();
    Box("Wall", {20, 1, 0}, {4, 2, 0.2f})->gameObject()->AddComponent<Recorder>();
    hw::BoxCollider* hologram = Box("Hologram", {20, 1, 3}, {1, 1, 1}, true);
    Body(hologram, true)->gameObject()->AddComponent<Recorder>();
    EXPECT_EQ(StepAndTake(), V{});
    // The hologram now spans z = 0 to 1 and cuts into the wall, whose front face is at z = 0.1. At
    // z = 3 it began at 2.5, well clear.
    hologram->transform()->SetPosition({20, 1, 0.5f});
    EXPECT_EQ(StepAndTake(), (V{"Wall.Enter(Hologram)", "Hologram.Enter(Wall)"}));
    // Placed: the trigger turns solid and its body goes; no more trigger reports.
    hologram->SetIsTrigger(false);
    world.Destroy(hologram->GetComponent<hw::Rigidbody>());
    // Whatever the change itself reports is dropped; only the two steps after it must be silent.
    StepAndTake();
    EXPECT_EQ(StepAndTake(2), V{});
}

TEST_F(ContactReportTest, CollisionsReportRelativeSpeedAtAndJustUnderAThreshold) {
    // A plate breaks when struck at 3 units/s or more, as the game's plates do.
    struct Case {
        float speed;
        bool breaks;
    };
    for (const Case c : {Case{3.0f, true}, Case{2.99f, false}}) {
        // A world of its own for each speed, so no body, contact or recorded hit carries over from
        // the other case.
        hw::World w;
        w.AddSystem<hw::PhysicsWorld>(w);
        hw::SceneObject* wall = w.CreateObject("Wall");
        wall->transform()->SetPosition({1, 0, 0});
        wall->AddComponent<hw::BoxCollider>();
        auto* wallRec = wall->AddComponent<Recorder>();
        hw::SceneObject* ball = w.CreateObject("Ball");
        ball->transform()->SetPosition({-2, 0, 0});
        ball->AddComponent<hw::SphereCollider>()->SetRadius(0.25f);
        auto* rb = ball->AddComponent<hw::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity({c.speed, 0, 0});
        auto* ballRec = ball->AddComponent<Recorder>();
        Trace().clear();
        // The ball's surface starts at x = -1.75 and the wall's face is at 0.5, so 2.25 units at 3
        // units/s take 0.75 s, about 38 steps of 0.02. The remaining steps show that resting
        // contact adds no reports.
        for (int i = 0; i < 100; ++i) w.Step(hw::Time::kFixedDeltaTime);
        ASSERT_EQ(Trace(), (V{"Wall.Hit(Ball)", "Ball.Hit(Wall)"})) << "one report each, however long it rests";
        const float relative = ballRec->last.relativeVelocity.magnitude();
        // Compared without tolerance: 3.0 must not come back a shade lower, nor 2.99 be rounded
        // up, or a plate would break at the wrong speed.
        EXPECT_EQ(relative >= 3.0f, c.breaks) << c.speed << " reported as " << relative;
        EXPECT_FLOAT_EQ(ballRec->last.relativeVelocity.x, -c.speed) << "the wall's velocity minus the ball's";
        EXPECT_FLOAT_EQ(wallRec->last.relativeVelocity.x, c.speed);
        // Each side is given the other's body, so the ball, which hit a wall without one, gets
        // null.
        EXPECT_EQ(wallRec->last.rigidbody, rb);
        EXPECT_EQ(ballRec->last.rigidbody, nullptr);
        // Stops the test here if there are no contacts, since the next lines index the first.
        ASSERT_FALSE(ballRec->last.contacts.empty());
        EXPECT_NEAR(ballRec->last.contacts[0].point.x, 0.5f, 0.03f);
        EXPECT_LT(ballRec->last.contacts[0].normal.x, -0.99f) << "from the wall toward the ball";
        // The impulse is the one on the receiver: the ball is pushed back toward -x.
        EXPECT_LT(ballRec->last.impulse.x, 0.0f);
    }
}

TEST_F(ContactReportTest, KinematicAgainstStaticIsNoCollision) {
    Box("Wall", {1, 0, 0}, {1, 1, 1})->gameObject()->AddComponent<Recorder>();
    hw::BoxCollider* door = Box("Door", {-2, 0, 0}, {1, 1, 1});
    Body(door, true)->gameObject()->AddComponent<Recorder>();
    for (int i = 0; i < 20; ++i) {
        door->transform()->SetPosition({-2 + 0.1f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    // The trace is not taken inside the loop, so this covers all twenty steps.
    EXPECT_TRUE(Trace().empty());
}

}  // namespace
