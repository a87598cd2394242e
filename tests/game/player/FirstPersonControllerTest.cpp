// The body's movement as a player feels it at 60 frames a second: speed build-up, sprint
// without direction, the jump cooldown, the ground push, and shoving loose boxes.

#include <gtest/gtest.h>

#include "game/player/BasicRigidBodyPush.h"
#include "tests/game/player/PlayerRig.h"

namespace {

// Drives a rigged player with key presses and set frame counts, then checks the controller's
// fields and the body's transform. The fixture puts down the floor and the body and runs two
// frames, so a test begins from a settled stance. A key stays down across frames until KeyUp. Jump
// counting works only for frames advanced through Run; frames advanced directly leave the count
// unchanged.
class FirstPersonControllerTest : public playertest::RigTest {
protected:
    void SetUp() override {
        Floor();
        Rig({0, 0, 0});
        Frames(2);  // settle on the floor
    }
    int jumps = 0;
    // Frames one at a time, counting the jumps that start.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            bool ready = fpc->canJump;
            Frames(1);
            // A jump shows as canJump going from true to false across one frame, so the flag has
            // to be sampled on both sides of a single step.
            if (ready && !fpc->canJump) ++jumps;
        }
    }
    // The press and the release each get their own frame, so the release falls on the second of
    // the two frames run here.
    void ReleaseSpace() {
        Keys().KeyDown("Space");
        Run(1);
        Keys().KeyUp("Space");
        Run(1);
    }
};

TEST_F(FirstPersonControllerTest, WalkingFromRestBuildsSpeedBySixthsOfTheGap) {
    Keys().KeyDown("W");
    const struct {
        int frame;
        // Values are rounded to thousandths and fit a target of 4: 4/6 gives 0.667, then 0.667 +
        // 3.333/6 gives 1.223.
        float speed;
    } table[] = {{1, 0.667f}, {2, 1.223f}, {33, 3.99f}};
    int done = 0;
    for (const auto& row : table) {
        // Row frames count from the key press, so only the difference is run: 2, then 33, means 31
        // more frames.
        Frames(row.frame - done);
        done = row.frame;
        EXPECT_FLOAT_EQ(fpc->_speed, row.speed) << "after frame " << row.frame;
    }
    EXPECT_GT(body->transform()->position().z, 1.0f) << "walks forward";
}

TEST_F(FirstPersonControllerTest, ShiftWithoutDirectionBuildsSpeedButStaysPut) {
    Keys().KeyDown("Left Shift");
    Frames(60);
    EXPECT_TRUE(fpc->isRunning);
    EXPECT_GT(fpc->_speed, 5.9f);
    hw::Vector3 p = body->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
}

TEST_F(FirstPersonControllerTest, StandingTheFallSpeedNeverAccumulates) {
    Frames(120);
    EXPECT_TRUE(fpc->Grounded);
    // One frame of gravity on top of the -2 ground push gives -2.25; two seconds of accumulation
    // would add about -30 instead.
    EXPECT_NEAR(fpc->_verticalVelocity, -2.0f - 15.0f / 60.0f, 1e-4);
}

TEST_F(FirstPersonControllerTest, JumpCooldownSpacesJumpsEvenInMidAir) {
    ReleaseSpace();
    EXPECT_EQ(jumps, 1);
    EXPECT_NEAR(fpc->_verticalVelocity, 6.0f - 15.0f / 60.0f, 0.3f);
    // 28 frames plus the press and release frames make 30, which is 0.5 s at 60 frames a second.
    Run(28);  // the next release lands 0.5 s after the first
    ReleaseSpace();
    EXPECT_EQ(jumps, 1) << "0.5 s apart is one jump";

    // 40 + 1 + 2 frames put the next release 73 frames after the first jump but only 43 after the
    // ignored one, so an ignored release must not restart the cooldown.
    Run(40);
    body->transform()->SetPosition({0, 30, 0});  // far above the floor
    Run(1);
    ASSERT_FALSE(fpc->Grounded);
    ReleaseSpace();
    EXPECT_EQ(jumps, 2) << "over 1 s apart is two, in mid-air too";
}

TEST_F(FirstPersonControllerTest, DisabledNothingMovesOrFalls) {
    body->transform()->SetPosition({0, 10, 0});
    fpc->SetEnabled(false);
    Keys().KeyDown("W");
    Frames(30);
    EXPECT_NEAR(body->transform()->position().y, 10, 1e-4);
    EXPECT_NEAR(body->transform()->position().z, 0, 1e-4);
}

TEST_F(FirstPersonControllerTest, HeadingFollowsTheCameraYawOnly) {
    eye->transform()->SetRotation(hw::Quaternion::Euler(30, 90, 0));
    // With the look off, the body has to take its heading from the rotation set above; the 30
    // degrees of pitch must not tilt it.
    look->SetEnabled(false);
    Frames(1);
    EXPECT_NEAR(body->transform()->eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(body->transform()->eulerAngles().x, 0, 1e-3);
}

TEST_F(FirstPersonControllerTest, WalkingIntoALooseBoxShovesItAlongTheWalk) {
    auto* push = body->AddComponent<Hestrel::BasicRigidBodyPush>();
    push->canPush = true;
    // Only bit 9 is set, so the layer 0 crate falls outside the mask.
    push->pushLayers = hw::LayerMask{1u << 9};
    const struct {
        int layer;
        bool kinematic;
        bool pushed;
    } table[] = {{9, false, true}, {0, false, false}, {9, true, false}};
    float x = -6;
    for (const auto& row : table) {
        body->transform()->SetPosition({x, 0, 0});
        hw::BoxCollider* box = Box("Crate", {x, 0.5f, 1.2f}, {1, 1, 1}, false, row.layer);
        hw::Rigidbody* rb = Body(box, row.kinematic);
        rb->SetMass(1);
        Frames(20);
        Keys().KeyDown("W");
        float fastest = 0;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            // The peak is kept because the crate may have slowed by the last frame.
            fastest = std::max(fastest, rb->velocity().z);
        }
        Keys().KeyUp("W");
        // Lets the walk die down before the next row moves the body.
        Frames(30);
        EXPECT_EQ(fastest > 0.5f, row.pushed) << "layer " << row.layer << " kinematic " << row.kinematic;
        // Lanes at -6, 0 and 6 keep earlier crates, which stay in the world, out of the way.
        x += 6;
    }
}

}  // namespace
