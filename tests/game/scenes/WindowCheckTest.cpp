// The window walk: windows in order with their instruction texts, a 5 s view per window
// that ignores other and repeated trigger contacts, the guide handed on, and the
// loading screen with the background load of "Gameplay" at the end.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/PlatformTypes.h"
#include "platform/assets/Asset.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include "game/GameTypes.h"
#include "game/core/SaveKeys.h"
#include "game/scenes/NavmeshPathDraw.h"
#include "game/scenes/WindowCheck.h"
#include "game/store/GameManager.h"

namespace {

// Walks a player through a row of window triggers and checks what WindowCheck does at each one:
// the switch from the player's eye to the view camera and back, the next instruction, the next
// trigger and the guide's new destination. The constructor prepares the scene folder and a baked
// floor; Build then makes the windows, player and interface and has to run before the helpers are
// used. Enter and Leave move the player through physics, while some tests call OnTriggerEnter
// directly to control the contact and its moment. Viewing and InControl sum up which camera and
// controls are on.
class WindowCheckTest : public hwtest::PhysicsTest {
protected:
    hw::testing::TempDir assets;
    // Read by the member initialiser, so it holds the root from before the constructor body
    // changes it.
    std::string oldRoot = hw::AssetDatabase::Root();

    WindowCheck* check = nullptr;
    NavmeshPathDraw* guide = nullptr;
    // Filled by Build, which each test calls before it touches them.
    hw::SceneObject *player, *eye, *viewCamera, *touchControls, *touchCanvas, *loading;
    hw::Text* instruction = nullptr;
    std::vector<hw::SceneObject*> triggers;
    std::vector<hw::Transform*> viewpoints;

    // The asset root is set first, since the scene file, the build list's relative path and the
    // later load all rest on it. The guide's material is provided here, before Build makes a
    // guide.
    WindowCheckTest() {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        hw::RegisterPlatformTypes();
        game::RegisterGameTypes();
        world.AddSystem<hw::TweenSystem>();

        // "Gameplay" is a one-object scene of a folder of its own.
        hw::AssetDatabase::SetRoot(assets.Path());
        std::filesystem::create_directories(assets.File("scenes"));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can load it.
        std::ofstream(assets.File("scenes/Gameplay.json"))
            << R"({"objects": [{"name": "GameplayMarker"}]})";
        hw::BuildList list;
        list.entries = {{"Gameplay", "scenes/Gameplay.json"}};
        world.AddSystem<hw::SceneSystem>(world).SetBuildList(list);
        hw::AssetDatabase::Provide<hw::Material>(NavmeshPathDraw::kPathMaterial,
                                                 hw::Material::Create("Unlit/Color"));

        hw::NavigationSystem::SetCacheDir(assets.File("navmesh"));
        auto& nav = world.AddSystem<hw::NavigationSystem>(world);
        hw::SceneObject* floor = Object("Floor", {0, 0, 0});
        floor->AddComponent<hw::NavMeshSurface>();
        auto* ground = floor->AddComponent<hw::BoxCollider>();
        ground->SetSize({40, 1, 40});
        ground->SetCenter({0, -0.5f, 0});
        // Baked before Build adds triggers and player, so the mesh is the bare floor.
        nav.Bake();
    }
    // Root and cache folder are static settings. They are put back here, while the assets folder
    // still exists, because members are destroyed after this body.
    ~WindowCheckTest() override {
        hw::NavigationSystem::SetCacheDir("");
        hw::AssetDatabase::SetRoot(oldRoot);
    }

    // Window i's trigger stands at x = 6 * (i + 1); its viewpoint looks at it from 3 back.
    void Build(int windows, int viewpointCount) {
        // References are filled in between here and EndConstruction, so that WindowCheck and the
        // guide start with their lists, camera and texts in place.
        world.BeginConstruction();
        hw::SceneObject* ui = world.CreateObject("Ui");
        instruction = world.CreateObject("Instruction", ui->transform())->AddComponent<hw::Text>();
        touchControls = world.CreateObject("TouchControls", ui->transform());
        touchCanvas = world.CreateObject("TouchCanvas", ui->transform());
        loading = world.CreateObject("LoadingScreen", ui->transform());
        loading->SetActive(false);
        viewCamera = Object("ViewCamera", {0, 0, 0});
        viewCamera->SetActive(false);

        triggers.clear();
        viewpoints.clear();
        for (int i = 0; i < windows; ++i) {
            const float x = 6.0f * static_cast<float>(i + 1);
            hw::BoxCollider* t = Box("Trigger" + std::to_string(i), {x, 1, 0}, {1, 2, 1}, true);
            t->gameObject()->SetTag("WindowTrigger");
            triggers.push_back(t->gameObject());
            // With fewer viewpoints than windows the last windows get none: Build(2, 1) gives two
            // triggers and one viewpoint.
            if (i < viewpointCount) {
                hw::Transform* v = Object("View" + std::to_string(i), {x, 2, -3})->transform();
                v->SetEulerAngles({10, 0, 0});
                viewpoints.push_back(v);
            }
        }

        hw::SceneObject* line = Object("Guide", {0, 1, 0});
        line->AddComponent<hw::LineRenderer>();
        guide = line->AddComponent<NavmeshPathDraw>();
        guide->groundLayers = hw::LayerMask{1};
        // The guide starts out on the first window; WindowCheck moves it on from there. Without
        // windows there is no triggers[0] to read.
        if (windows > 0) guide->destination = triggers[0]->transform();

        player = Object("Player", {0, 0, -8});
        player->SetTag("Player");
        // A kinematic body is not moved by forces, so the player stays where Enter and Leave put
        // it while the triggers can still report it.
        Body(player->AddComponent<hw::BoxCollider>(), /*kinematic=*/true, false);
        eye = Object("Eye", {0, 1.6f, -8});
        // As a child of the player the eye goes along when the player is moved.
        eye->transform()->SetParent(player->transform());
        check = player->AddComponent<WindowCheck>();
        check->cameraTransform = viewCamera->transform();
        for (hw::Transform* v : viewpoints) check->windowViewPositions.push_back(v);
        for (hw::SceneObject* t : triggers) check->windowTriggers.push_back(t);
        check->instructionText = instruction;
        check->LoadingScreen = loading;
        check->pathdraw = guide;

        hw::SceneObject* managers = world.CreateObject("Managers");
        managers->SetActive(false);  // only its references are read
        auto* game = managers->AddComponent<GameManager>();
        game->MainPlayerCamera = eye;
        game->TouchControls = touchControls;
        game->TouchControls_Canvas = touchCanvas;
        // Set by hand, so that finding the manager does not depend on its inactive object having
        // started.
        GameManager::Instance = game;
        world.EndConstruction();
        Frames(1);
    }

    // Walks the player into window i's trigger and lets the contact be reported.
    void Enter(int i) {
        // Triggers are centred 1 above the floor and the player's origin is on it, hence the 1
        // taken off: window 0 at (6, 1, 0) puts the player at (6, 0, 0).
        player->transform()->SetPosition(triggers[static_cast<size_t>(i)]->transform()->position() -
                                         hw::Vector3{0, 1, 0});
        Steps(2);
    }
    // Back to the starting place, 8 units from the row of triggers at z = 0, so that a later Enter
    // is a new contact.
    void Leave() {
        player->transform()->SetPosition({0, 0, -8});
        Steps(2);
    }
    // Both cameras are checked, so a moment with both on or both off counts as neither Viewing nor
    // InControl.
    bool Viewing() const { return viewCamera->activeSelf() && !eye->activeSelf(); }
    // Asks for touchCanvas but not touchControls, because the latter is off after the last window
    // while the player's camera is back.
    bool InControl() const {
        return !viewCamera->activeSelf() && eye->activeSelf() && touchCanvas->activeSelf();
    }
};

TEST_F(WindowCheckTest, ThreeWindowsInOrderThenAllCheckedAndGameplayLoads) {
    Build(3, 3);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(game::SaveKeys::Cut), 1);
    EXPECT_TRUE(triggers[0]->activeSelf());
    EXPECT_FALSE(triggers[1]->activeSelf());
    EXPECT_FALSE(triggers[2]->activeSelf());

    // Only the first two windows have a successor to check at i + 1; the third ends the walk and
    // is handled below.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(instruction->text, "Go to window " + std::to_string(i + 1) + " to check.");
        Enter(static_cast<int>(i));
        EXPECT_TRUE(Viewing());
        // A little more than the 5 s view, so control is back when Leave moves the player.
        Seconds(5.2);
        Leave();
        EXPECT_TRUE(InControl());
        EXPECT_FALSE(triggers[i]->activeSelf());
        EXPECT_TRUE(triggers[i + 1]->activeSelf());
        EXPECT_EQ(guide->destination.Get(), triggers[i + 1]->transform());
        // The line has caught up with the new window by its next redraw.
        const auto& line = guide->GetComponent<hw::LineRenderer>()->positions();
        ASSERT_FALSE(line.empty());
        EXPECT_NEAR(line.back().x, triggers[i + 1]->transform()->position().x, 0.3f);
        EXPECT_NEAR(line.back().y, 0, 0.3f) << "on the floor, not at the trigger's height";
        EXPECT_FALSE(loading->activeSelf());
    }
    EXPECT_EQ(instruction->text, "Go to window 3 to check.");
    Enter(2);
    // The scene goes soon after the last view, so it is read the moment the view ends.
    for (int frame = 0; frame < 400 && !InControl(); ++frame) Frames(1);
    ASSERT_TRUE(InControl());
    EXPECT_EQ(instruction->text, "You have checked all windows!");
    EXPECT_TRUE(triggers[2]->activeSelf()) << "the last trigger stays";
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(touchControls->activeSelf());

    Seconds(0.5);
    // From here only the scene manager and the world are asked, since the objects from Build may
    // have gone with the old scene.
    EXPECT_EQ(hw::SceneManager::GetActiveScene().name, "Gameplay");
    EXPECT_NE(world.Find("GameplayMarker"), nullptr);
}

TEST_F(WindowCheckTest, AViewGlidesHoldsAndReturnsInFiveSeconds) {
    Build(2, 2);
    const hw::Vector3 start = eye->transform()->position();
    const hw::Vector3 at = viewpoints[0]->position();
    // Called directly instead of through Enter, so no physics steps run first and the times below
    // count from the start of the view.
    check->OnTriggerEnter(triggers[0]->GetComponent<hw::BoxCollider>());
    EXPECT_TRUE(Viewing());
    EXPECT_FALSE(touchCanvas->activeSelf());
    EXPECT_EQ(viewCamera->transform()->position(), start) << "it leaves from the player's eyes";

    Seconds(0.5);
    const hw::Vector3 halfway = viewCamera->transform()->position();
    // The whole way is several units long, so more than 1 from both ends means the camera is
    // really travelling and has not jumped.
    EXPECT_GT(hw::Vector3::Distance(halfway, start), 1);
    EXPECT_GT(hw::Vector3::Distance(halfway, at), 1);

    Seconds(0.6);  // 1.1 s: arrived, facing as the viewpoint does
    EXPECT_LT(hw::Vector3::Distance(viewCamera->transform()->position(), at), 1e-3f);
    EXPECT_LT(hw::Quaternion::Angle(viewCamera->transform()->rotation(), viewpoints[0]->rotation()),
              0.1f);
    Seconds(2.8);  // 3.9 s: still held
    EXPECT_LT(hw::Vector3::Distance(viewCamera->transform()->position(), at), 1e-3f);
    Seconds(1.0);  // 4.9 s: on the way back, not yet in control
    EXPECT_TRUE(Viewing());
    // Nearly home but still moving, hence the wide 0.5 where the held position was checked to
    // 0.001.
    EXPECT_LT(hw::Vector3::Distance(viewCamera->transform()->position(), start), 0.5f);
    Seconds(0.15);  // 5.05 s
    EXPECT_TRUE(InControl());
    EXPECT_EQ(instruction->text, "Go to window 2 to check.");
}

TEST_F(WindowCheckTest, OtherWindowsAndRepeatedContactsStartNoView) {
    // Three windows, so that a wrongly counted contact would show up as a later window number in
    // the instruction.
    Build(3, 3);
    // Window 2's trigger while window 1 is current, and an untagged trigger.
    check->OnTriggerEnter(triggers[1]->GetComponent<hw::BoxCollider>());
    hw::BoxCollider* plain = Box("Plain", {0, 1, 20}, {1, 1, 1}, true);
    check->OnTriggerEnter(plain);
    // A null collider has to be ignored like the untagged one.
    check->OnTriggerEnter(nullptr);
    Frames(2);
    EXPECT_TRUE(InControl());
    EXPECT_EQ(instruction->text, "Go to window 1 to check.");

    Enter(0);
    Seconds(2);  // held at the viewpoint
    Leave();
    // The second contact comes from physics and the next line adds a third by hand, both while the
    // first view is still running.
    Enter(0);
    check->OnTriggerEnter(triggers[0]->GetComponent<hw::BoxCollider>());
    Frames(2);
    // A second view would have snapped the camera back to the eye.
    EXPECT_LT(hw::Vector3::Distance(viewCamera->transform()->position(), viewpoints[0]->position()),
              1e-3f);
    Leave();
    // 2 s before and 3.2 s now make 5.2 s, enough for the first view to end. A view restarted by
    // the second contact would run to about 7 s and InControl would still fail.
    Seconds(3.2);
    EXPECT_TRUE(InControl());
    // Window 2 and not 3: the repeated contacts counted once.
    EXPECT_EQ(instruction->text, "Go to window 2 to check.");
}

TEST_F(WindowCheckTest, AWindowWithoutAViewpointIsCountedWithoutAView) {
    Build(2, 1);
    Enter(0);
    Seconds(5.2);
    Leave();
    // Capturing starts after the first window is done, so the error can only come from the second.
    hw::LogCapture log;
    Enter(1);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error, "window 2 has no viewpoint"));
    // No waiting here: without a viewpoint no view starts, and the window is counted as soon as
    // the contact is reported. It is also the last one, so the walk ends at once.
    EXPECT_TRUE(InControl());
    EXPECT_EQ(instruction->text, "You have checked all windows!");
    EXPECT_TRUE(loading->activeSelf());
}

}  // namespace
