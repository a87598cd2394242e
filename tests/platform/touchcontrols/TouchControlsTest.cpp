/*
 * Tests on-screen controls by feeding scripted touches and mouse moves into a small UI and reading
 * the result through the same Input calls that serve real axes and keys. Events are queued first
 * and take effect when a frame runs, so each check follows a call to Frames. The stick reports
 * where its finger is, the look pad how far its finger moved in the frame, and the button acts as
 * a key.
 */
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/touchcontrols/LookPad.h"
#include "platform/touchcontrols/TouchButton.h"
#include "platform/touchcontrols/VirtualJoystick.h"
#include "platform/ui/Graphic.h"
#include "tests/platform/ui/UITestFixture.h"

namespace {

using hw::Input;
using hw::ScriptedInput;

// A touch screen: a stick in the lower-left corner, a look pad on the right
// half and an interact button above the stick.
class TouchControlsTest : public hwtest::UITest {
protected:
    hw::VirtualJoystick* stick = nullptr;
    hw::RectTransform* knob = nullptr;
    hw::TouchButton* button = nullptr;

    void SetUp() override {
        UITest::SetUp();
        auto* canvas = MakeCanvas("TouchControls");
        auto* pad = Element("LookPad", canvas, 400, 0, 400, 600);
        Add<hw::Graphic>(pad);  // invisible, takes touches
        Add<hw::LookPad>(pad);
        // 200 units square from the corner, so its centre is at (100, 100) and its radius is 100.
        // The tests' numbers rest on this.
        auto* area = Element("Joystick", canvas, 0, 0, 200, 200);
        Add<hw::Graphic>(area);
        stick = Add<hw::VirtualJoystick>(area);
        knob = Element("Knob", area, 0, 0, 40, 40);
        // With anchors and pivot in the middle, an anchored position of zero puts the knob at the
        // centre of the stick.
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knob->SetPivot({0.5f, 0.5f});
        knob->SetAnchoredPosition({});
        stick->handle = knob;
        auto* b = Element("Interact", canvas, 0, 300, 100, 100);
        Add<hw::Graphic>(b);
        button = Add<hw::TouchButton>(b);
        button->key = hw::KeyCode::E;
    }
};

TEST_F(TouchControlsTest, TheStickDrivesTheMovementAxes) {
    struct Step {
        float x, y;       // finger 0
        float h, v;       // axes expected after it
    };
    // An axis is the offset from the centre divided by the radius: (150 - 100) / 100 = 0.5 and (40
    // - 100) / 100 = -0.6. At x = 400 that would be 3, cut to 1. An offset of 5 reads as 0, while
    // larger ones are not rescaled for the dead zone.
    const Step steps[] = {
        {100, 100, 0, 0},      // pressed at the centre
        {150, 100, 0.5f, 0},   // half the radius to the right
        {100, 40, 0, -0.6f},   // down
        {400, 100, 1, 0},      // far past the rim: clamped to the circle
        {105, 100, 0, 0},      // inside the dead zone
    };
    ScriptedInput::Touch(0, "began", steps[0].x, steps[0].y);
    Frames(1);
    for (const Step& s : steps) {
        ScriptedInput::Touch(0, "moved", s.x, s.y);
        Frames(1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.h, 1e-4) << s.x << "," << s.y;
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), s.v, 1e-4) << s.x << "," << s.y;
    }
    ScriptedInput::Touch(0, "moved", 170, 100);
    Frames(1);
    EXPECT_NEAR(knob->anchoredPosition().x, 70, 1e-3) << "the knob follows the finger";
    ScriptedInput::Touch(0, "ended", 170, 100);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(knob->anchoredPosition(), (hw::Vector2{}));
    EXPECT_FALSE(stick->held());

    // The mouse drives it the same way on a desktop.
    ScriptedInput::MouseTo(100, 100);
    ScriptedInput::MouseButton(0, true);
    Frames(1);
    ScriptedInput::MouseTo(100, 180);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.8f, 1e-4);
    // The mouse button is still down and no frame runs before the check, so disabling must clear
    // the axis by itself.
    stick->SetEnabled(false);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "disabling lets go";
}

TEST_F(TouchControlsTest, FingersWorkTheStickPadAndButtonAtOnce) {
    ScriptedInput::Touch(0, "began", 100, 100);  // stick
    ScriptedInput::Touch(1, "began", 600, 300);  // look pad
    Frames(1);
    ScriptedInput::Touch(0, "moved", 100, 150);
    ScriptedInput::Touch(1, "moved", 630, 290);
    ScriptedInput::Touch(2, "began", 50, 350);   // interact
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4);
    // The finger moved by (30, -10), and the pad passes on a tenth of that.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_TRUE(Input::GetKeyDown(hw::KeyCode::E));
    EXPECT_FALSE(hw::Keyboard::GetKey(hw::KeyCode::E)) << "on-screen keys are not the keyboard";

    // No new touch events for this frame: movement falls back to zero, while position and a held
    // key persist.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a still finger does not turn the view";
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4) << "a still finger holds the stick";
    EXPECT_TRUE(Input::GetKey(hw::KeyCode::E));
    EXPECT_FALSE(Input::GetKeyDown(hw::KeyCode::E));

    ScriptedInput::Touch(2, "ended", 50, 350);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(hw::KeyCode::E));
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4) << "the other fingers carry on";
}

}  // namespace
