// Granny's machine: the walk to a break, the search, the chase of fixed length, the
// inclusive ranges and the knock-out with its fades and its real-time pause.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/log/Debug.h"
#include "tests/game/chase/ChaseRig.h"

#include "game/chase/FootstepSounds.h"
#include "game/core/SaveKeys.h"

namespace {

using hw::Vector3;

// Drives Granny through whole scenarios and checks her state, speed, animation flags, weapon,
// sounds and fades around the moments when they change. A break passed to OnPlateBreak opens most
// of them: she investigates, searches, and chases if the cat is in range, until time runs out or
// she strikes. Range and timing tests hold her off the mesh, while walking tests use the baked
// floor. Until() waits for states whose moment varies, and StartChaseOffMesh() is the common
// opening. A test that runs several cases destroys Granny and the cat after each.
class GrannyAITest : public chasetest::ChaseRig {
protected:
    // Off the floor an agent never moves, so distances stay exact.
    static constexpr Vector3 kOffMesh{100, 0, 100};

    bool Bool(const char* name) { return animator->GetBool(name); }
    // Steps frames until `pred` holds, up to `limit` seconds; the seconds it took.
    template <class Pred>
    double Until(Pred pred, double limit) {
        // The world steps 60 frames a second, so a limit of 15 allows 900 frames. The predicate is
        // tested before each step: 0 means that it held at once, 90 frames give 1.5, and -1 means
        // that the limit ran out.
        for (int i = 0; i < limit * 60; ++i) {
            if (pred()) return i / 60.0;
            Frames(1);
        }
        return -1;
    }
    // Off the mesh: a search with the cat 6 away, then the cat at `catDistance`.
    void StartChaseOffMesh(float catDistance) {
        // At 6 the cat is beyond her sight of 5, and a break at her own feet needs no walk, so one
        // frame brings her to Searching. The cat then moves to the distance under test: 5 or less
        // starts the chase in the last frame, while 5.01 leaves her searching.
        Granny(kOffMesh, kOffMesh + Vector3{6, 0, 0});
        Frames(1);
        granny->OnPlateBreak(kOffMesh);
        Frames(1);
        // A failed ASSERT leaves only this helper and not the test that called it, so callers
        // check the state again.
        ASSERT_EQ(granny->currentState, GrannyState::Searching);
        cat->SetPosition(kOffMesh + Vector3{catDistance, 0, 0});
        Frames(1);
    }
};

TEST_F(GrannyAITest, SheWalksToABreakAtOnePointFiveAndSearchesTenSeconds) {
    // The cat is almost 15 units from the break, so no sighting can cut the search short.
    Granny({-6, 0, -6}, {8, 0, 8});
    Frames(1);
    granny->OnPlateBreak({3, 0, -6});
    EXPECT_EQ(granny->currentState, GrannyState::Investigating);
    EXPECT_FLOAT_EQ(agent->speed(), 1.5f);
    // The walk is 9 units, about 6 s at 1.5, so after 3 s she is at full speed and well short of
    // the break.
    Seconds(3);
    EXPECT_NEAR(agent->velocity().magnitude(), 1.5f, 0.05f);

    const double walk = Until([&] { return granny->currentState == GrannyState::Searching; }, 15);
    ASSERT_GT(walk, 0);
    EXPECT_LT(Vector3::Distance(granny->transform()->position(), {3, 0, -6}), 1.0f);
    // Waits of 9.8 and then 0.3 seconds fall on either side of the 10 second search.
    Seconds(9.8);
    EXPECT_EQ(granny->currentState, GrannyState::Searching);
    EXPECT_LT(Vector3::Distance(granny->transform()->position(), {3, 0, -6}), 1.0f) << "stays put";
    Seconds(0.3);
    EXPECT_EQ(granny->currentState, GrannyState::Wandering) << "back by way of Returning";
    EXPECT_FLOAT_EQ(agent->speed(), 0.5f);
    EXPECT_FALSE(weapon->activeSelf());
}

TEST_F(GrannyAITest, ABreakOnAHighShelfIsSearchedFromBelowIt) {
    Granny({-6, 0, -6}, {8, 0, 8});
    Frames(1);
    // Right below the shelf she is still about 1.6 from the break in a straight line, so an
    // arrival test in three dimensions with a limit of 1 would not pass. The checks below show the
    // flat distance small and the full distance at least 1.
    granny->OnPlateBreak({3, 1.6f, -6});  // out of her reach by more than 1
    const double walk = Until([&] { return granny->currentState == GrannyState::Searching; }, 15);
    ASSERT_GT(walk, 0) << "she would stand below it investigating for ever";
    const Vector3 at = granny->transform()->position();
    EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {3, 0, -6}), 0.6f) << "under the shelf";
    EXPECT_GE(Vector3::Distance(at, {3, 1.6f, -6}), 1.0f);
}

TEST_F(GrannyAITest, ACatWithinRangeAtTheBreakIsChasedAtOnce) {
    hw::LogCapture log;
    Granny(kOffMesh, kOffMesh + Vector3{5, 0, 0});
    Frames(1);
    granny->OnPlateBreak(kOffMesh);
    // Three frames let her pass from investigating through the search to the chase, with the cat
    // at exactly 5 throughout.
    Frames(3);
    EXPECT_EQ(granny->currentState, GrannyState::Chasing) << "she does not stand beside the cat";
    EXPECT_TRUE(weapon->activeSelf());
    EXPECT_EQ(Played("Laugh"), 1);
    size_t found = 0;
    for (const hw::LogEntry& e : log.Entries()) found += e.text == "Granny found the cat!";
    EXPECT_EQ(found, 1u) << "said once, not every frame";
}

TEST_F(GrannyAITest, SeenAtExactlyFiveTheChaseLastsExactlyTenSecondsAtSpeedTwo) {
    hw::LogCapture log;
    StartChaseOffMesh(5);
    EXPECT_EQ(granny->currentState, GrannyState::Chasing) << "detection is inclusive";
    EXPECT_TRUE(log.Contains("Granny found the cat!"));
    EXPECT_TRUE(weapon->activeSelf());
    EXPECT_TRUE(Bool("isRunning"));
    EXPECT_FALSE(Bool("isWalking"));
    EXPECT_EQ(Played("Laugh"), 1);
    // The new state needs a frame of its own before its speed shows on the agent.
    Frames(1);
    EXPECT_FLOAT_EQ(agent->speed(), 2);

    // Off the mesh she cannot close the 5 units, so no strike ends the chase early. With the frame
    // above, 9.87 s have passed here and 10.12 s after the next wait, on either side of 10.
    Seconds(9.85);  // the cat within sight all along does not extend it
    EXPECT_EQ(granny->currentState, GrannyState::Chasing);
    Seconds(0.25);  // out at 10 s, wandering the frame after
    EXPECT_EQ(granny->currentState, GrannyState::Wandering) << "no search after a chase";
    EXPECT_FALSE(weapon->activeSelf());
    EXPECT_FALSE(Bool("isRunning"));
    EXPECT_FLOAT_EQ(agent->speed(), 0.5f);
}

TEST_F(GrannyAITest, JustOutOfRangeIsNotSeenOrStruck) {
    StartChaseOffMesh(5.01f);
    EXPECT_EQ(granny->currentState, GrannyState::Searching);
    cat->SetPosition(kOffMesh + Vector3{4, 0, 0});
    Frames(1);
    ASSERT_EQ(granny->currentState, GrannyState::Chasing);
    // A hundredth beyond the reach of 1.5. Five frames give a strike the chance to happen, and the
    // enabled controller shows that none did.
    cat->SetPosition(kOffMesh + Vector3{1.51f, 0, 0});
    Frames(5);
    EXPECT_EQ(granny->currentState, GrannyState::Chasing);
    EXPECT_TRUE(catController->enabled());
}

// From the strike at exactly 1.5 to the return of control: 1 s, a 1 s fade, 3 s of real
// time, a 1.5 s fade; the game-time parts shrink when the game runs faster.
TEST_F(GrannyAITest, TheKnockOutFadesOutMovesTheCatWaitsInRealTimeAndFadesIn) {
    // The parts in game time add up to 1 + 1 + 1.5 = 3.5 s, and the pause is 3 s of real time. At
    // scale 1 that makes 6.5 s; at scale 2 it is 3.5 / 2 + 3 = 4.75 s.
    struct Case {
        float timeScale;
        double realSeconds;
    } cases[] = {{1, 6.5}, {2, 4.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // The log carries over from one case to the next, so without this the second would count
        // the first one's Pan and Lose.
        hw::AudioLog::Clear();
        catController->SetEnabled(true);
        StartChaseOffMesh(4);
        ASSERT_EQ(granny->currentState, GrannyState::Chasing);
        hw::Time::SetTimeScale(c.timeScale);
        cat->SetPosition(kOffMesh + Vector3{1.5f, 0, 0});
        Frames(1);
        EXPECT_EQ(granny->currentState, GrannyState::Wandering) << "struck at exactly 1.5";
        EXPECT_TRUE(agent->isStopped());
        EXPECT_FALSE(catController->enabled());
        const double s = 1 / c.timeScale;  // real seconds per game second

        // Seconds() steps real time, so game-time waits are multiplied by s. The checks fall at
        // 0.9, 1.1 and 2.05 game seconds: before the blow lands at 1, just after it, and just
        // after the fade ends at 2.
        Seconds(0.9 * s);
        EXPECT_EQ(Played("Pan"), 0);
        EXPECT_FLOAT_EQ(cover->alpha, 0);
        Seconds(0.2 * s);
        EXPECT_EQ(Played("Pan"), 1);
        Seconds(0.95 * s);
        EXPECT_FLOAT_EQ(cover->alpha, 1);
        EXPECT_EQ(Played("Lose"), 1) << "the pan sound is over by then";
        EXPECT_NEAR(cat->position().x, -8, 1e-4f) << "at the spawn position";
        EXPECT_FALSE(agent->isStopped());
        EXPECT_FLOAT_EQ(agent->speed(), 0.5f);
        EXPECT_FALSE(weapon->activeSelf());

        // 2.05 * s has already passed, so this stops 0.15 s before control returns and the next
        // wait ends 0.15 s after it. At scale 1 the wait is 6.5 - 2.05 - 0.15 = 4.3 s, at scale 2
        // it is 3.575 s.
        Seconds(c.realSeconds - 2.05 * s - 0.15);
        EXPECT_FALSE(catController->enabled());
        EXPECT_GT(cover->alpha, 0);
        Seconds(0.3);
        EXPECT_TRUE(catController->enabled()) << "control back after " << c.realSeconds << " s";
        EXPECT_FLOAT_EQ(cover->alpha, 0);

        hw::Time::SetTimeScale(1);
        // The next case builds a new Granny on the same cat controller, so the old one must be
        // gone before she can act on it too.
        world.Destroy(granny->gameObject());
        world.Destroy(cat->gameObject());
        Frames(1);
    }
}

TEST_F(GrannyAITest, APlateBrokenDuringAChaseSendsHerThereWithTheWeaponShown) {
    Granny({0, 0, 0}, {0, 0, 7});
    Frames(1);
    granny->OnPlateBreak(granny->transform()->position());
    Frames(2);
    ASSERT_EQ(granny->currentState, GrannyState::Searching);
    cat->SetPosition({0, 0, 4});
    Frames(1);
    ASSERT_EQ(granny->currentState, GrannyState::Chasing);
    // At speed 2 she covers at most 0.6 in this time, so the cat, 4 away, stays out of her reach
    // and the chase is still on when the plate breaks.
    Seconds(0.3);

    granny->OnPlateBreak({-6, 0, -6});
    EXPECT_EQ(granny->currentState, GrannyState::Investigating);
    EXPECT_FLOAT_EQ(agent->speed(), 1.5f);
    Seconds(1.5);
    EXPECT_GT(agent->velocity().magnitude(), 1.0f) << "on her way";
    EXPECT_NEAR(agent->destination().x, -6, 0.1f);
    EXPECT_TRUE(weapon->activeSelf());
    EXPECT_TRUE(Bool("isRunning"));
    EXPECT_FALSE(Bool("isWalking")) << "not updated until she next returns";
}

TEST_F(GrannyAITest, APlateBrokenDuringALookAroundWaitsForItsEnd) {
    Granny({0, 0, 0}, {0, 0, 8});
    Frames(1);
    granny->OnPlateBreak(granny->transform()->position());
    Frames(2);
    // The 9 s limit below stays inside the 10 s search. At 2 % a frame, 540 frames without a
    // look-around have a chance of about 1 in 50,000, and the rig seeds the generator.
    ASSERT_EQ(granny->currentState, GrannyState::Searching);
    // 2 % a frame: a look-around soon begins, and stops her.
    ASSERT_GE(Until([&] { return agent->isStopped(); }, 9), 0);
    granny->OnPlateBreak({-6, 0, -6});
    // The state changes at once although the agent is still held, so the state alone does not tell
    // whether she is moving.
    EXPECT_EQ(granny->currentState, GrannyState::Investigating);
    // Until() returned as soon as the stop was seen, so 1.8 s is inside the 2 s look-around and
    // the 0.4 s that follow go past it.
    Seconds(1.8);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
    Seconds(0.4);
    EXPECT_FALSE(agent->isStopped()) << "the look-around's 2 s are over";
    Seconds(1);
    EXPECT_GT(agent->velocity().magnitude(), 1.0f);
    EXPECT_NEAR(agent->destination().x, -6, 0.1f) << "still bound for the plate";
}

TEST_F(GrannyAITest, SheWandersFromPointToPointOnTheMesh) {
    Granny({0, 0, 0}, {9, 0, 9});
    // A short pause lets several legs fit into the 600 frames, or 10 s, of the loop below.
    granny->wanderPauseTime = 1;
    Frames(1);
    std::vector<Vector3> targets{agent->destination()};
    for (int i = 0; i < 600 && targets.size() < 4; ++i) {
        Frames(1);
        const Vector3 d = agent->destination();
        // The small threshold keeps rounding in the destination from counting as a new point.
        if (Vector3::Distance(d, targets.back()) > 1e-3f) targets.push_back(d);
    }
    // The first entry is where she was bound at the start, so three entries mean two new points.
    ASSERT_GE(targets.size(), 3u) << "new points after each pause";
    for (const Vector3& t : targets) {
        EXPECT_LE(std::abs(t.x), 10.0f);
        EXPECT_LE(std::abs(t.z), 10.0f);
        EXPECT_NEAR(t.y, 0, 0.3f) << "on the floor's mesh";
    }
    EXPECT_EQ(granny->currentState, GrannyState::Wandering);
}

// Struck beside the spawn position, the cat wakes on the wake point farthest from her,
// and behind the black screen it is moved again if she wanders up to it.
TEST_F(GrannyAITest, AKnockedOutCatNeverWakesWithinHerSight) {
    spawn->SetPosition(kOffMesh + Vector3{3, 0, 0});
    hw::Transform* near = world.CreateObject("WakeNear")->transform();
    near->SetPosition(kOffMesh + Vector3{0, 0, 4});
    hw::Transform* far = world.CreateObject("WakeFar")->transform();
    // Seen from her, the spawn is 3 away and WakeNear 4, both within her sight of 5; only this
    // point, at 9, lies outside it.
    far->SetPosition(kOffMesh + Vector3{-9, 0, 0});
    StartChaseOffMesh(4);
    // Set after the chase has begun because Granny is created inside that helper, and before the
    // strike that makes use of them.
    granny->wakePoints = {near, far};
    cat->SetPosition(kOffMesh + Vector3{1, 0, 0});
    Frames(1);
    ASSERT_FALSE(catController->enabled()) << "struck";
    // The blow at 1 s and the fade of 1 s are over, so the cat has been moved while the screen is
    // black.
    Seconds(2.2);
    EXPECT_NEAR(cat->position().x, kOffMesh.x - 9, 1e-4f) << "not on the spawn 3 away from her";

    // This puts her 1 unit from the cat's new place. WakeNear is now about 8.9 from her and the
    // spawn 11, so there are places to go beyond the 6 asked for below.
    granny->transform()->SetPosition(kOffMesh + Vector3{-8, 0, 0});  // she walks up to it
    // About 5.4 s after the strike: the real-time pause ended at 5 s and the fade back is under
    // way. The next wait passes 6.5 s, when control returns.
    Seconds(3.2);
    EXPECT_GT(Vector3::Distance(cat->position(), granny->transform()->position()), 6.0f);
    Seconds(1.6);
    EXPECT_TRUE(catController->enabled());
    EXPECT_GT(Vector3::Distance(cat->position(), granny->transform()->position()), 5.0f);
}

// The saved difficulty lengthens or shortens the chase and its speed; Normal is as written.
TEST_F(GrannyAITest, TheSavedDifficultySetsTheChase) {
    struct Case {
        int saved;
        float seconds, speed;
    } cases[] = {{0, 7, 1.7f}, {1, 10, 2}, {2, 13, 2.3f}, {-1, 7, 1.7f}, {9, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Saved before the chase begins, because the duration is settled at its start, as the
        // change in mid-chase below shows.
        hw::PlayerPrefs::SetInt(game::SaveKeys::Difficulty, c.saved);
        StartChaseOffMesh(4);
        EXPECT_FLOAT_EQ(granny->chaseDuration, c.seconds);
        Frames(1);
        EXPECT_FLOAT_EQ(agent->speed(), c.speed);
        world.Destroy(granny->gameObject());
        world.Destroy(cat->gameObject());
        Frames(1);
    }

    // Changed mid-chase (on the pause panel), it holds from her next chase.
    hw::PlayerPrefs::SetInt(game::SaveKeys::Difficulty, 0);
    StartChaseOffMesh(4);
    hw::PlayerPrefs::SetInt(game::SaveKeys::Difficulty, 2);
    EXPECT_FLOAT_EQ(granny->chaseDuration, 7);
    // Beyond her sight at 6, the cat cannot set off a new chase when this one ends, nor during the
    // search after the next break. The second chase starts only with the move to 4, and so reads
    // the new setting.
    cat->SetPosition(kOffMesh + Vector3{6, 0, 0});
    // Just past the 7 s that the running chase kept; with the new setting it would still have 13 s
    // to run.
    Seconds(7.2);
    ASSERT_EQ(granny->currentState, GrannyState::Wandering);
    granny->OnPlateBreak(kOffMesh);
    Frames(2);
    cat->SetPosition(kOffMesh + Vector3{4, 0, 0});
    Frames(1);
    ASSERT_EQ(granny->currentState, GrannyState::Chasing);
    EXPECT_FLOAT_EQ(granny->chaseDuration, 13);
}

// Her footsteps come a stride apart while she walks and stop when she stands.
TEST_F(GrannyAITest, HerFootstepsComeAStrideApartAndStopWithHer) {
    Granny({-6, 0, -6}, {8, 0, 8});
    auto* steps = granny->gameObject()->AddComponent<FootstepSounds>();
    steps->source = granny->gameObject()->AddComponent<hw::AudioSource>();
    steps->clips = {chasetest::Clip("Step", 0.1f)};
    steps->strideLength = 0.6f;
    Frames(1);
    granny->OnPlateBreak({3, 0, -6});
    Seconds(1);  // getting up to speed
    const int before = Played("Step");
    Seconds(2);
    // Two seconds at 1.5 cover 3 units, which is 5 strides of 0.6. The margin allows one step more
    // or less, depending on where in a stride the count began.
    EXPECT_NEAR(Played("Step") - before, 3 / 0.6, 1.01) << "1.5 units a second, a step each 0.6";
    ASSERT_GT(Until([&] { return granny->currentState == GrannyState::Searching; }, 15), 0);
    // Half a second lets her come to rest before the count is taken, and the 3 s that follow stay
    // well inside the 10 s search.
    Seconds(0.5);
    const int standing = Played("Step");
    Seconds(3);
    EXPECT_EQ(Played("Step"), standing) << "searching on the spot";
}

}  // namespace
