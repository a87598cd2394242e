// The controls hint fills each device's template with the keys the game state manager
// has bound, and follows a change of device or binding.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "tests/game/hud/HudRig.h"
#include "tests/platform/TestWorld.h"

#include "game/hud/ControlsHint.h"

namespace {

class ControlsHintTest : public hwtest::WorldTest {
protected:
    Hestrel::AdvancedGameManager* manager = nullptr;
    ControlsHint* hint = nullptr;
    hw::Text* text = nullptr;

    void SetUp() override {
        hudtest::RegisterTypesOnce();
        world.AddSystem<hw::InputSystem>();
        manager = world.CreateObject("GameState")->AddComponent<Hestrel::AdvancedGameManager>();
        manager->InteractingKey = hw::KeyCode::F;
        manager->RepairingKey = hw::KeyCode::R;
        manager->GrabbingKey = hw::KeyCode::G;
        hw::SceneObject* line = world.CreateObject("Hint");
        text = line->AddComponent<hw::Text>();
        hint = line->AddComponent<ControlsHint>();
        hint->keyboardMouse = "{interact} interact   {repair} repair   {grab} grab";
        hint->touch = "tap to use";
        hint->controller = "{interact} interact   {grab} grab";
    }
};

TEST_F(ControlsHintTest, EachDeviceGetsItsTemplateWithTheBoundKeys) {
    Frames(1);
    EXPECT_EQ(text->text, "F interact   R repair   G grab");
    // A controller shows the button that presses a key, or the key when none does.
    EXPECT_EQ(hint->TextFor(hw::InputDevice::Controller), "Y interact   G grab");
    hw::Input::SetActiveDevice(hw::InputDevice::Touch);
    Frames(1);
    EXPECT_EQ(text->text, "tap to use");
    hw::Input::SetActiveDevice(hw::InputDevice::KeyboardMouse);
    manager->InteractingKey = hw::KeyCode::E;
    Frames(1);
    EXPECT_EQ(text->text, "E interact   R repair   G grab");
    hw::Input::SetActiveDevice(hw::InputDevice::Controller);
    Frames(1);
    EXPECT_EQ(text->text, "X interact   G grab");
}

}  // namespace
