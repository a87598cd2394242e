// The guide line: drawn along the navigation path around a wall, with both ends put on
// the ground by the ground-layer rule; redrawn on its period or only on Draw; S and A
// stop and bring it back.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/PlatformTypes.h"
#include "platform/assets/Asset.h"
#include "platform/input/ConsoleInput.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include "game/GameTypes.h"
#include "game/scenes/DrawAndStopInputs.h"
#include "game/scenes/NavmeshPathDraw.h"

namespace {

// Bakes a small navigation mesh with one wall and checks the line that NavmeshPathDraw lays from
// its own object to a target behind that wall. The fixture prepares systems, floor, wall and
// target for each test; Guide builds an owner for the line, and the tests then move the target,
// let time pass or press keys and compare the points held by the line renderer. The mesh has to be
// baked before a guide is built, because the first path is read straight after the guide's
// construction ends, with no frame in between.
class NavmeshPathDrawTest : public hwtest::PhysicsTest {
protected:
    std::filesystem::path cacheDir;
    std::shared_ptr<hw::Material> pathMaterial = hw::Material::Create("Unlit/Color");
    hw::Transform* target = nullptr;

    NavmeshPathDrawTest() {
        hw::RegisterPlatformTypes();
        game::RegisterGameTypes();
        world.AddSystem<hw::InputSystem>();
        cacheDir = std::filesystem::temp_directory_path() /
                   ("hw-pathdraw-test-" + std::to_string(::getpid()));
        // Set before the navigation system exists and bakes, so that cached data goes to this
        // folder; the process id in its name keeps test processes running side by side apart.
        hw::NavigationSystem::SetCacheDir(cacheDir.string());
        auto& nav = world.AddSystem<hw::NavigationSystem>(world);
        hw::AssetDatabase::Provide<hw::Material>(NavmeshPathDraw::kPathMaterial, pathMaterial);

        // The floor object stands at its top face, so ground height is the walking height;
        // a wall across the middle leaves a gap at x > 4.
        hw::SceneObject* floor = Object("Floor", {0, 0, 0});
        floor->AddComponent<hw::NavMeshSurface>();
        auto* ground = floor->AddComponent<hw::BoxCollider>();
        ground->SetSize({20, 1, 20});
        ground->SetCenter({0, -0.5f, 0});
        // The wall is 12 wide around x = -2, so it spans -8 to 4 on a floor from -10 to 10. From x
        // = 0 the way round the right end is the shorter one.
        Box("Wall", {-2, 1, 0}, {12, 2, 0.4f})->transform()->SetParent(floor->transform());
        nav.Bake();
        target = Object("Target", {0, 3, 6})->transform();
    }
    // The cache folder is a static setting that outlives the world, so it is reset before the
    // folder goes. The error_code form keeps a failed removal from throwing out of a destructor.
    ~NavmeshPathDrawTest() override {
        hw::NavigationSystem::SetCacheDir("");
        std::error_code ec;
        std::filesystem::remove_all(cacheDir, ec);
    }

    // The line's owner floats 1.5 above the floor behind the wall.
    NavmeshPathDraw* Guide(bool recalculate, hw::LayerMask groundLayers = {1},
                           std::shared_ptr<hw::Material> own = nullptr) {
        // The fields are filled before EndConstruction, so the first draw already sees destination
        // and layers.
        world.BeginConstruction();
        hw::SceneObject* o = Object("Guide", {0, 1.5f, -6});
        line = o->AddComponent<hw::LineRenderer>();
        // Starts out false so that a test can see the guide switch it on.
        line->useWorldSpace = false;
        if (own) line->SetSharedMaterial(own);
        auto* guide = o->AddComponent<NavmeshPathDraw>();
        guide->destination = target;
        guide->recalculatePath = recalculate;
        guide->groundLayers = groundLayers;
        world.EndConstruction();
        return guide;
    }
    // Points at the renderer of the latest Guide call; an earlier guide stays in the world but is
    // no longer looked at.
    hw::LineRenderer* line = nullptr;

    // Down and up each get a frame of their own, so every call is a complete press and the next
    // one is a new one.
    void Press(const char* key) {
        hw::GetConsoleInputSink()->KeyDown(key);
        Frames(1);
        hw::GetConsoleInputSink()->KeyUp(key);
        Frames(1);
    }
    // Needs a line with at least one point; back() on an empty list is undefined.
    hw::Vector3 LastPoint() const { return line->positions().back(); }
};

TEST_F(NavmeshPathDrawTest, LineFollowsThePathAroundTheWallFromGroundToGround) {
    NavmeshPathDraw* guide = Guide(true);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->sharedMaterial(), pathMaterial);

    const auto& corners = guide->currentPath().corners;
    // Start, one turn and end make three. It is an assertion because front() and back() below need
    // points.
    ASSERT_GE(corners.size(), 3u) << "the way round the wall turns";
    EXPECT_EQ(line->positions(), corners);
    EXPECT_NEAR(corners.front().x, 0, 0.3f);
    EXPECT_NEAR(corners.front().z, -6, 0.3f);
    EXPECT_NEAR(corners.back().z, 6, 0.3f);
    for (const hw::Vector3& c : corners) EXPECT_LT(c.y, 0.5f) << "both ends were put on the ground";
    bool passesTheGap = false;
    // The wall ends at x = 4; 3.5 leaves some slack while still ruling out a line straight through
    // at x = 0.
    for (const hw::Vector3& c : corners) passesTheGap |= c.x > 3.5f;
    EXPECT_TRUE(passesTheGap);
}

TEST_F(NavmeshPathDrawTest, AMaterialOfItsOwnIsKept) {
    auto own = hw::Material::Create("Unlit/Color");
    Guide(true, {1}, own);
    EXPECT_EQ(line->sharedMaterial(), own);
}

TEST_F(NavmeshPathDrawTest, WithoutALineRendererThePathIsStillFoundAndStopIsHarmless) {
    hw::LogCapture log;
    auto* guide = Object("Bare", {0, 1.5f, -6})->AddComponent<NavmeshPathDraw>();
    guide->destination = target;
    guide->Draw();
    EXPECT_GE(guide->currentPath().corners.size(), 3u);
    guide->Stop();
    Seconds(0.3);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "has no LineRenderer"));
}

TEST_F(NavmeshPathDrawTest, WithoutGroundBelowTheFloatingTargetThereIsNoPath) {
    // Left at 3 units up, the target is too far above the mesh to be found on it.
    target->SetPosition({0, 5, 6});
    hw::LogCapture quiet;
    Guide(true, /*groundLayers=*/{});
    EXPECT_EQ(line->positionCount(), 0);
    // The same target over the floor's layer is brought down to it.
    Guide(true, {1});
    EXPECT_GE(line->positionCount(), 3);
}

TEST_F(NavmeshPathDrawTest, WithoutRecalculationTheLineMovesOnlyOnDraw) {
    NavmeshPathDraw* guide = Guide(false);
    const hw::Vector3 before = LastPoint();
    target->SetPosition({-6, 3, 6});
    // Ten redraw periods of 0.1 s, so a guide that still recalculated would have moved by now.
    Seconds(1);
    EXPECT_EQ(LastPoint(), before);
    guide->Draw();
    EXPECT_NEAR(LastPoint().x, -6, 0.3f);
}

TEST_F(NavmeshPathDrawTest, WithRecalculationTheLineCatchesUpWithinItsPeriod) {
    Guide(true);
    target->SetPosition({-6, 3, 6});
    // Three frames stay inside the 0.1 s period and the seven in all go past it, so the two checks
    // bracket the redraw.
    Frames(3);
    EXPECT_NEAR(LastPoint().x, 0, 0.3f) << "not yet due";
    Frames(4);  // past 0.1 s
    EXPECT_NEAR(LastPoint().x, -6, 0.3f);
}

TEST_F(NavmeshPathDrawTest, KeySStopsTheLineAndKeyADrawsItAgain) {
    NavmeshPathDraw* guide = Guide(true);
    world.CreateObject("Keys")->AddComponent<DrawAndStopInputs>()->navmeshDraw = guide;
    // Gives the new key component a frame before the first key arrives.
    Frames(1);

    Press("S");
    EXPECT_EQ(line->positionCount(), 0);
    Seconds(0.5);
    EXPECT_EQ(line->positionCount(), 0) << "a stopped line is not redrawn on its period";

    // Moved while the line is stopped, so A has to find a new path; bringing back the old points
    // would end at x = 0.
    target->SetPosition({-6, 3, 6});
    Press("A");
    ASSERT_GE(line->positionCount(), 2);
    EXPECT_NEAR(LastPoint().x, -6, 0.3f);
    target->SetPosition({6, 3, 6});
    Seconds(0.2);
    EXPECT_NEAR(LastPoint().x, 6, 0.3f) << "drawn again, it follows on its period";
}

}  // namespace
