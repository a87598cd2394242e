// The view components: the look's pitch limit and saved sensitivity, the hit shake, the
// minimap's zoom range and where the target pointer draws its arrow.

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Event.h"
#include "platform/ui/GUI.h"

#include "game/core/SaveKeys.h"
#include "game/player/Minimap.h"
#include "game/player/TargetPointer.h"
#include "tests/game/player/PlayerRig.h"

namespace {

// The fixture puts a rig on a floor for each test, which then feeds mouse input or sets fields,
// steps frames, and compares the look's own angles with the transforms of eye and body. The look's
// angles jump to their new values while the camera follows smoothly, so the tests that check the
// camera allow it extra frames.
class CameraViewTest : public playertest::RigTest {
protected:
    void SetUp() override {
        Floor();
        Rig({0, 0, 0});
    }
    // Preferences are reached through static calls, not through the fixture, so a sensitivity
    // written by one test would otherwise scale the mouse in the tests after it.
    void TearDown() override { hw::PlayerPrefs::DeleteKey(game::SaveKeys::MouseSensivity); }
};

TEST_F(CameraViewTest, PitchStopsAtSixtyDegreesBothWays) {
    const struct {
        float mouseY;
        float pitch;  // as read back, in [0, 360)
    } table[] = {{-5000, 60}, {5000, 300}};
    // The look isn't reset between rows, so the second row starts at the lower limit of 60 and has
    // to cross the whole range to -60, which reads back as 360 - 60 = 300.
    for (const auto& row : table) {
        for (int i = 0; i < 20; ++i) {
            Keys().MouseMove(0, row.mouseY);
            Frames(1);
        }
        Frames(120);  // let the smoothing settle
        // The limit applies to the look's own value, so it is compared exactly. The sign is left
        // to the next check, which reads the smoothed camera and needs a tolerance.
        EXPECT_FLOAT_EQ(std::abs(look->v), 60);
        EXPECT_NEAR(eye->transform()->eulerAngles().x, row.pitch, 0.05f);
    }
}

// A saved value the settings slider cannot give (0.1 to 3) turns as the default does.
TEST_F(CameraViewTest, SavedSensitivityScalesTheTurn) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float sensitivity;
        float yaw;  // after 200 pixels of mouse motion: 0.175 degrees a pixel x s
    } table[] = {{1, 35}, {2, 70}, {0, 35}, {0.5f, 17.5f}, {inf, 35}, {-inf, 35}, {1e30f, 35}};
    for (const auto& row : table) {
        look->h = 0;
        hw::PlayerPrefs::SetFloat(game::SaveKeys::MouseSensivity, row.sensitivity);
        Keys().MouseMove(200, 0);
        Frames(1);
        EXPECT_NEAR(look->h, row.yaw, 1e-3f) << "sensitivity " << row.sensitivity;
    }
}

// The console's lookat turns the body about the vertical and the camera to the point; the
// look then carries on from there, while the body copying the camera's heading every frame
// is not taken for such a turn.
TEST_F(CameraViewTest, AViewTurnedFromOutsideIsKept) {
    Frames(2);
    body->transform()->SetRotation(hw::Quaternion::Euler(0, 90, 0));
    eye->transform()->SetRotation(hw::Quaternion::Euler(20, 90, 0));
    Frames(30);
    EXPECT_NEAR(look->h, 90, 0.01f);
    EXPECT_NEAR(look->v, 20, 0.01f);
    EXPECT_NEAR(eye->transform()->eulerAngles().y, 90, 0.05f);
    EXPECT_NEAR(eye->transform()->eulerAngles().x, 20, 0.05f);

    Keys().MouseMove(400, 0);  // 400 x 0.175 = 70 degrees more
    Frames(120);
    EXPECT_NEAR(look->h, 160, 0.01f);
    EXPECT_NEAR(eye->transform()->eulerAngles().y, 160, 0.05f);
    EXPECT_NEAR(body->transform()->eulerAngles().y, 160, 0.05f);
}

TEST_F(CameraViewTest, AHitShakesForFortyFourFrames) {
    Frames(1);
    hw::Vector3 rest = eye->transform()->localPosition();
    look->fCamShakeImpulse = 0.2f;
    int frames = 0;
    // The cap of 1000 makes a shake that never dies down fail the count below instead of hanging
    // the test.
    while (look->fCamShakeImpulse > 0 && frames < 1000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 44);
    EXPECT_NE(eye->transform()->localPosition(), rest) << "the offsets stay";
}

TEST_F(CameraViewTest, MinimapZoomsBetweenThirtyAndSeventyInFives) {
    hw::SceneObject* mapObject = world.CreateObject("MapCamera");
    auto* mapCamera = mapObject->AddComponent<hw::Camera>();
    mapCamera->orthographic = true;
    mapCamera->orthographicSize = 50;
    auto* map = mapObject->AddComponent<Hestrel::Minimap>();
    map->player = body->transform();
    // From 50, four clicks of 5 reach 30 and the other six must change nothing. Zooming out then
    // takes eight clicks to reach 70, with two to spare.
    for (int i = 0; i < 10; ++i) map->Click_ZoomIn();
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 30);
    for (int i = 0; i < 10; ++i) map->Click_ZoomOut();
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 70);

    mapObject->transform()->SetPosition({0, 40, 0});
    body->transform()->SetPosition({3, 0, -2});
    body->transform()->SetRotation(hw::Quaternion::Euler(0, 45, 0));
    // Both would write to the body during the frame: the controller turns it to the camera's yaw
    // and lets it fall. Switched off, they leave the pose set above for the map to follow.
    look->SetEnabled(false);
    fpc->SetEnabled(false);
    Frames(1);
    // The map takes x and z from the player and keeps its own height of 40.
    EXPECT_EQ(mapObject->transform()->position(), hw::Vector3(3, 40, -2));
    hw::Vector3 e = mapObject->transform()->eulerAngles();
    // Only the pitch is compared, because looking straight down, yaw and roll turn about the same
    // axis and Euler angles can't tell them apart.
    EXPECT_NEAR(e.x, 90, 1e-2);
}

class TargetPointerTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        hw::Screen::SetSize(1920, 1080);
        hw::SceneObject* view = world.CreateObject("View");
        view->AddComponent<hw::Camera>();
        pointer = view->AddComponent<Hestrel::TargetPointer>();
        pointer->arrow = hw::AssetRef<hw::Texture2D>("arrow", std::make_shared<hw::Texture2D>(4, 4));
        target = world.CreateObject("Marker");
        pointer->PointedTarget = target;
        Frames(1);
    }
    // The screen size is static state too. Other tests rely on 1280 x 720, such as the hero's,
    // which put the crosshair at 640, 360.
    void TearDown() override { hw::Screen::SetSize(1280, 720); }

    // The arrow's centre in GUI pixels, or false when nothing is drawn.
    bool Draw(hw::Vector3 at, hw::Vector2& centre) {
        target->transform()->SetPosition(at);
        hw::GUI::BeginPass();
        hw::Event::SetCurrent(hw::EventType::Repaint);
        pointer->OnGUI();
        // The commands are copied while the pass is open, so the corners can still be read after
        // it has ended.
        std::vector<hw::GUIDrawCommand> drawn = hw::GUI::Commands();
        hw::GUI::EndPass();
        if (drawn.empty()) return false;
        centre = {};
        // A quarter of each of the four corners sums to the centre, however the arrow is rotated.
        for (hw::Vector2 c : drawn[0].Corners()) centre = centre + c * 0.25f;
        return true;
    }

    Hestrel::TargetPointer* pointer = nullptr;
    hw::SceneObject* target = nullptr;
};

TEST_F(TargetPointerTest, ArrowSitsOnTheEdgeTowardTheTargetOrHoversOverIt) {
    // The aim point is 20 units above the marker, so markers sit 20 below where they aim.
    const struct {
        const char* where;
        hw::Vector3 at;
        bool drawn;
        // Arrows at the edge sit 15 pixels inside it, so the right one is at 1920 - 15 = 1905, and
        // GUI y grows downward, so the top one is at 15. The visible marker's aim point projects
        // to 960, 540 and its arrow hovers 15 pixels higher.
        hw::Vector2 centre;
    } table[] = {
        {"right, off screen", {200, -20, 10}, true, {1905, 540}},
        {"left, off screen", {-200, -20, 10}, true, {15, 540}},
        {"above, off screen", {0, 500, 10}, true, {960, 15}},
        {"straight behind", {0, -20, -10}, false, {}},
        {"ahead, on screen", {0, -20, 30}, true, {960, 525}},
    };
    for (const auto& row : table) {
        hw::Vector2 centre;
        bool drawn = Draw(row.at, centre);
        EXPECT_EQ(drawn, row.drawn) << row.where;
        if (!drawn || !row.drawn) continue;
        EXPECT_NEAR(centre.x, row.centre.x, 0.05f) << row.where;
        EXPECT_NEAR(centre.y, row.centre.y, 0.05f) << row.where;
    }
}

TEST_F(TargetPointerTest, NothingIsDrawnWithoutATargetOrOutsideTheRepaint) {
    hw::Vector2 centre;
    pointer->PointedTarget = nullptr;
    EXPECT_FALSE(Draw({200, -20, 10}, centre));
    // The target is restored first, so that the hover switch alone explains the missing arrow.
    pointer->PointedTarget = target;
    pointer->hoverOnScreen = false;
    EXPECT_FALSE(Draw({0, -20, 30}, centre)) << "no hovering arrow when switched off";
}

}  // namespace
