#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/navigation/NavigationFixture.h"

namespace {

using hw::NavMesh;
using hw::NavMeshHit;
using hw::NavMeshPath;
using hw::NavMeshPathStatus;
using hw::Vector3;
using Bake = hw::NavigationSystem::BakeResult;

class NavMeshTest : public hwtest::NavigationTest {};

TEST_F(NavMeshTest, SamplesTheNearestPointWithinReach) {
    Level(world);
    ASSERT_EQ(nav->Bake(), Bake::Baked);
    struct Case {
        Vector3 source;
        float reach;
        bool found;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{-5, 1, -5}, 2, true, {-5, 0, -5}},   // straight above the floor
        {{-5, 1, -5}, 0.5f, false, {}},        // the floor is out of reach
        {{0, 1, 0}, 2, true, {0, 0, -1}},      // on the wall: the nearest floor beside it (agent radius off)
        {{-5, 0, 12}, 4, true, {-5, 0, 9.5f}}, // beyond the edge: pulled in by the agent radius
        {{50, 0, 0}, 4, false, {}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.reach), c.found) << c.source.x << " " << c.source.z;
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
        EXPECT_NEAR(std::fabs(hit.position.z), std::fabs(c.expected.z), 0.25f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.source), 1e-4f);
    }
}

TEST_F(NavMeshTest, PathsGoAroundWallsAsCorners) {
    Level(world);
    nav->Bake();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 4u);  // start, round both ends of the gap, end
    EXPECT_NEAR(Vector3::Distance(path.corners.front(), {-5, 0, -5}), 0, 0.2f);
    EXPECT_NEAR(Vector3::Distance(path.corners.back(), {-5, 0, 5}), 0, 0.2f);
    float maxX = -100;
    for (Vector3 c : path.corners) maxX = std::max(maxX, c.x);
    EXPECT_GT(maxX, 6.0f) << "the path passes the end of the wall";

    // Walled off completely: as near as it can get.
    world.UnloadScene();
    Level(world, 10);
    nav->Bake();
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().z, 0);
}

TEST_F(NavMeshTest, OffTheMeshAndNoMeshAreWarnedAboutAndFindNothing) {
    Level(world);
    nav->Bake();
    NavMeshPath path;
    {
        hw::LogCapture log;
        EXPECT_FALSE(NavMesh::CalculatePath({40, 0, 0}, {-5, 0, 5}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
        EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "off the navigation mesh"));
    }
    // A scene whose surface holds nothing an agent can stand on.
    world.UnloadScene();
    hw::SceneObject* level = world.CreateObject("Level");
    level->AddComponent<hw::NavMeshSurface>();
    Block(world, level->transform(), "Post", {0, 1, 0}, {0.3f, 2, 0.3f});
    hw::LogCapture log;
    EXPECT_EQ(nav->Bake(), Bake::NothingWalkable);
    EXPECT_FALSE(nav->hasNavMesh());
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "Navigation mesh"));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10));
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "no navigation mesh"));
}

TEST_F(NavMeshTest, TheSecondLoadOfASceneReadsTheCache) {
    Level(world);
    EXPECT_EQ(nav->Bake(), Bake::Baked);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(cacheDir), {}), 1);
    NavMeshPath first;
    NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, first);

    // The same scene in a fresh world, loaded as a scene switch would.
    {
        hw::World again;
        auto& nav2 = again.AddSystem<hw::NavigationSystem>(again);
        Level(again);
        EXPECT_EQ(nav2.Bake(), Bake::LoadedFromCache);
        NavMeshPath second;
        NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, second);
        EXPECT_EQ(second.corners, first.corners);
    }
    // Anything that changes the inputs bakes anew: geometry, or the agent's size.
    world.Find("Wall")->transform()->SetPosition({-1, 1, 0});
    EXPECT_EQ(nav->Bake(), Bake::Baked);
    world.Find("Level")->GetComponent<hw::NavMeshSurface>()->agentRadius = 0.3f;
    EXPECT_EQ(nav->Bake(), Bake::Baked);
    EXPECT_EQ(nav->Bake(), Bake::LoadedFromCache);
    // A damaged file is baked over, not trusted.
    for (auto& f : std::filesystem::directory_iterator(cacheDir))
        std::filesystem::resize_file(f.path(), 4);
    hw::LogCapture log;
    EXPECT_EQ(nav->Bake(), Bake::Baked);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "baking again"));
}

TEST_F(NavMeshTest, ASceneLoadBakes) {
    world.RequestSceneSwitch("Yard", [](hw::World& w) { Level(w); });
    Frames(1);
    EXPECT_TRUE(nav->hasNavMesh());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0.5f, -5}, hit, 1));
}

}  // namespace
