/*
 * Drives agents over a baked level and checks where they end up, how they move and what they log.
 * The mesh is baked in SetUp, before an agent exists; each test then places an agent, gives it a
 * destination and lets frames pass, because walking happens frame by frame. UntilStill waits for
 * the agent to come to rest, after which the tests compare its position with the goal.
 */
#include <gtest/gtest.h>

#include "tests/platform/navigation/NavigationFixture.h"

namespace {

using hw::NavMeshAgent;
using hw::Vector3;

class NavMeshAgentTest : public hwtest::NavigationTest {
protected:
    void SetUp() override {
        Level(world);
        nav->Bake();
    }
    // The position is set before the component is added, so the agent already starts at `at` when
    // it looks for the mesh.
    NavMeshAgent* Agent(Vector3 at) {
        hw::SceneObject* o = world.CreateObject("Walker");
        o->transform()->SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    // Frames until the agent has come to rest (or `limit` seconds pass).
    void UntilStill(NavMeshAgent* a, double limit = 20) {
        // The first frames don't count as rest, since an agent that is just setting off is slow
        // too. Reaching the limit ends the wait without failing; the caller's position checks then
        // catch it.
        for (int i = 0; i < limit * 60; ++i) {
            Frames(1);
            if (i > 10 && a->velocity().magnitude() < 1e-3f) return;
        }
    }
};

TEST_F(NavMeshAgentTest, ReachesItsDestinationAndStopsShortByTheStoppingDistance) {
    const Vector3 goal{5, 0, -5};
    for (float stopping : {0.0f, 2.0f}) {
        NavMeshAgent* a = Agent({-5, 0, -5});
        a->SetStoppingDistance(stopping);
        ASSERT_TRUE(a->SetDestination(goal));
        Frames(1);
        EXPECT_FALSE(a->pathPending());
        EXPECT_TRUE(a->hasPath());
        // Start and goal share z = -5 with no wall between them, so the path is the straight line
        // from x = -5 to 5, 10 long.
        EXPECT_NEAR(a->remainingDistance(), 10, 0.1f) << "along the path";
        EXPECT_GT(a->velocity().x, 0);
        // Halfway there it walks at its speed, facing the way it goes.
        for (int i = 0; i < 60; ++i) Frames(1);
        EXPECT_NEAR(a->velocity().magnitude(), a->speed(), 0.1f);
        EXPECT_GT(Vector3::Dot(a->transform()->forward(), Vector3::right()), 0.95f);
        UntilStill(a);
        // Measured from the transform, independently of the agent, and then used to check the
        // agent's own remaining distance, which counts to the goal even when it stops 2 short.
        const float left = Vector3::Distance(a->transform()->position(), goal);
        EXPECT_NEAR(left, stopping, 0.15f) << "stopping distance " << stopping;
        EXPECT_NEAR(a->remainingDistance(), left, 0.05f);
        EXPECT_TRUE(a->hasPath()) << "arrival keeps the path";
        a->ResetPath();
        EXPECT_FALSE(a->hasPath());
        EXPECT_EQ(a->remainingDistance(), 0);
        // Removes this agent before the next round puts another on the same starting point, where
        // the two could get in each other's way.
        world.Destroy(a->gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, WalksAroundWallsStopsAndResumes) {
    NavMeshAgent* a = Agent({-5, 0, -5});
    ASSERT_TRUE(a->SetDestination({-5, 0, 5}));
    Frames(30);
    // The wall ends at x = 6. Rounding it half a unit off takes two legs of about 12.2 plus 2 past
    // its end, some 26 in all, less what the first 30 frames have covered.
    EXPECT_GT(a->remainingDistance(), 25) << "the way round the wall, not the straight 10";
    a->SetIsStopped(true);
    // Gives the agent time to brake; the position is sampled only afterwards, so the next 30
    // frames must show no drift.
    Frames(60);
    const Vector3 held = a->transform()->position();
    Frames(30);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), held), 1e-3f);
    EXPECT_TRUE(a->hasPath());
    a->SetIsStopped(false);
    UntilStill(a, 30);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {-5, 0, 5}), 0.15f);
}

TEST_F(NavMeshAgentTest, OffTheMeshIsWarnedAboutAndLeftIdle) {
    struct Case {
        const char* what;
        Vector3 start, destination;
        bool accepted;
        const char* warning;
    };
    // The floor ends at z = -10, so -10.5 is near enough to be pulled onto the mesh, while 40 is
    // refused. A null warning means that none may be logged.
    const std::vector<Case> cases = {
        {"agent far off the mesh", {40, 0, 40}, {5, 0, -5}, false, "not on the navigation mesh"},
        {"destination off the mesh", {-5, 0, -5}, {40, 0, 0}, false, "off the navigation mesh"},
        {"destination just off the edge is pulled on", {-5, 0, -5}, {-5, 0, -10.5f}, true, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's warnings out of the next one's count.
        hw::LogCapture log;
        NavMeshAgent* a = Agent(c.start);
        EXPECT_EQ(a->SetDestination(c.destination), c.accepted) << c.what;
        Frames(10);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, c.warning)) << c.what;
            EXPECT_FALSE(a->hasPath()) << c.what;
            // Idle where it was put (snapped onto the mesh's surface at most).
            EXPECT_NEAR(Vector3::Distance(a->transform()->position(), c.start), 0, 0.1f) << c.what;
        } else {
            EXPECT_EQ(log.Count(hw::LogLevel::Warning), 0u) << c.what;
        }
        world.Destroy(a->gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, WarpsAndFollowsATransformSetByHand) {
    NavMeshAgent* a = Agent({-5, 0.3f, -5});
    EXPECT_TRUE(a->isOnNavMesh());
    // No frame has passed yet: adding the component alone brought the agent down from 0.3.
    EXPECT_NEAR(a->transform()->position().y, 0, 0.1f) << "placed onto the mesh";
    EXPECT_TRUE(a->Warp({5, 0, 5}));
    EXPECT_NEAR(a->transform()->position().x, 5, 0.05f);
    a->SetDestination({5, 0, 8});
    // Gets the agent under way first, so that the move by hand interrupts a walk already in
    // progress.
    Frames(2);
    // Put somewhere by hand, it walks on from there.
    a->transform()->SetPosition({-5, 0, 8});
    UntilStill(a);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {5, 0, 8}), 0.15f);
    hw::LogCapture log;
    // A refused warp reports false and logs a warning, rather than moving the agent to the nearest
    // point of the mesh.
    EXPECT_FALSE(a->Warp({100, 0, 0}));
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "cannot warp"));
    // Disabled, it leaves the crowd; enabled again, it is back on the mesh.
    a->SetEnabled(false);
    // Both changes are checked without a frame in between, so leaving and rejoining the mesh must
    // take effect at once.
    EXPECT_FALSE(a->isOnNavMesh());
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
}

}  // namespace
