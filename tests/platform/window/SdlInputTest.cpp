// SDL's events as the input layer sees them: keys by physical position, the
// mouse in drawable pixels with y up, wheel, fingers, and a game controller.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/ControllerButtons.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/window/SdlInput.h"
#include "tests/platform/TestWorld.h"

namespace hwtest {
namespace {

// Hands hand-made SDL events straight to the input layer, with no window and no event queue. What
// they cause shows in hw::Input only after the world's InputSystem has run a frame, so the tests
// send, run a frame and then read.
class SdlInputTest : public WorldTest {
protected:
    void SetUp() override {
        world.AddSystem<hw::InputSystem>();
        // A window of 640 x 360 points drawn at 1280 x 720 pixels (a high-DPI screen), told
        // to the input layer and the screen as the window does.
        input.SetSizes(640, 360, 1280, 720);
        hw::Screen::SetSize(1280, 720);
    }
    void Send(SDL_Event e) { input.Handle(e); }
    static SDL_Event Key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat;
        return e;
    }
    // x and y are in window points from the upper left, as SDL gives them, and dy grows downwards.
    // which tells a real mouse from SDL's copy of a touch.
    static SDL_Event Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }
    static SDL_Event Axis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        return e;
    }
    hw::SdlInput input;
};

TEST_F(SdlInputTest, KeysByPhysicalPositionWithoutRepeats) {
    struct Case {
        SDL_Scancode sc;
        hw::KeyCode key;
    } cases[] = {
        {SDL_SCANCODE_W, hw::KeyCode::W},        {SDL_SCANCODE_1, hw::KeyCode::Alpha1},
        {SDL_SCANCODE_0, hw::KeyCode::Alpha0},   {SDL_SCANCODE_F12, hw::KeyCode::F12},
        {SDL_SCANCODE_KP_7, hw::KeyCode::Keypad7}, {SDL_SCANCODE_LSHIFT, hw::KeyCode::LeftShift},
        {SDL_SCANCODE_SPACE, hw::KeyCode::Space}, {SDL_SCANCODE_GRAVE, hw::KeyCode::BackQuote},
    };
    for (const Case& c : cases) EXPECT_EQ(hw::SdlInput::KeyForScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
    // A key with no counterpart gives None instead of a near match.
    EXPECT_EQ(hw::SdlInput::KeyForScancode(SDL_SCANCODE_APPLICATION), hw::KeyCode::None);

    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_E));
    Frames(1);
    EXPECT_TRUE(hw::Input::GetKeyDown(hw::KeyCode::E));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_E, 1));  // auto-repeat: not a new press
    Frames(1);
    // The repeat leaves the key held but does not count as going down again, so GetKey and
    // GetKeyDown differ here.
    EXPECT_TRUE(hw::Input::GetKey(hw::KeyCode::E));
    EXPECT_FALSE(hw::Input::GetKeyDown(hw::KeyCode::E));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_E));
    Frames(1);
    EXPECT_TRUE(hw::Input::GetKeyUp(hw::KeyCode::E));
}

TEST_F(SdlInputTest, MouseInDrawablePixelsFromTheLowerLeft) {
    // The drawable has two pixels to a point, so (100, 50) becomes (200, 100) from the top, and y
    // is then flipped to 720 - 100 = 620.
    Send(Motion(100, 50, 0, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(hw::Input::mousePosition().x, 200);
    EXPECT_FLOAT_EQ(hw::Input::mousePosition().y, 720 - 100);

    // SDL's -10 means upwards, so the vertical axis has to come out positive.
    Send(Motion(110, 40, 10, -10));  // right and up on screen
    Frames(1);
    EXPECT_GT(hw::Input::GetAxisRaw("Mouse X"), 0);
    EXPECT_GT(hw::Input::GetAxisRaw("Mouse Y"), 0);

    // Touches arrive as fingers; SDL's mouse copies of them are dropped.
    Send(Motion(300, 300, 50, 50, SDL_TOUCH_MOUSEID));
    Frames(1);
    // Still 110 x 2 from the last real motion; the copy would have given 600. Its relative
    // movement must be dropped as well, or the view would turn with every touch.
    EXPECT_FLOAT_EQ(hw::Input::mousePosition().x, 220);
    EXPECT_FLOAT_EQ(hw::Input::GetAxisRaw("Mouse X"), 0);

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    // SDL counts the right button as 3, while hw::Input knows it as 1.
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 10;
    down.button.y = 10;
    Send(down);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // Flipped means SDL reports the opposite sign, so the 2 has to arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Frames(1);
    EXPECT_TRUE(hw::Input::GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(hw::Input::mouseScrollDelta().y, -2);
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithSmallIds) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any number. The game sees the lowest free small id instead, here 0
    // and then 1 in order of arrival.
    f.tfinger.fingerId = 987654321;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    Send(f);
    // The event is reused, so the second finger keeps the first one's y and differs only in id and
    // x.
    f.tfinger.fingerId = 42;
    f.tfinger.x = 0.5f;
    Send(f);
    Frames(1);
    ASSERT_EQ(hw::Input::touchCount(), 2);
    EXPECT_EQ(hw::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(hw::Input::GetTouch(1).fingerId, 1);
    // Finger positions run from 0 to 1 from the upper left: 0.25 x 1280 = 320 across, and (1 -
    // 0.25) x 720 = 540 from the bottom.
    EXPECT_FLOAT_EQ(hw::Input::GetTouch(0).position.x, 320);
    EXPECT_FLOAT_EQ(hw::Input::GetTouch(0).position.y, 540);

    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 987654321;
    Send(f);
    Frames(1);
    // A lifted finger stays in the list for this frame with phase Ended, so the game can see it
    // go.
    EXPECT_EQ(hw::Input::GetTouch(0).phase, hw::TouchPhase::Ended);
    // The freed id goes to the next finger down.
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    Send(f);
    Frames(2);
    bool zeroAgain = false;
    // Looks for the id rather than an index, so the order of the two fingers now down does not
    // matter.
    for (const hw::Touch& t : hw::Input::touches()) zeroAgain = zeroAgain || t.fingerId == 0;
    EXPECT_TRUE(zeroAgain);
}

TEST_F(SdlInputTest, ControllerSticksDriveAxesAndButtonsKeys) {
    // SDL's axes run from -32768 to 32767 and y grows towards the player, so the two full
    // deflections have to become exactly 1, with the vertical sign turned round.
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed away: forward
    // Tick comes after the axis events and before the frame, so that the frame's axes are read
    // with the sticks already taken in.
    input.Tick(1.0f / 60);
    Frames(1);
    EXPECT_FLOAT_EQ(hw::Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_FLOAT_EQ(hw::Input::GetAxisRaw("Vertical"), 1);

    // 3000 of 32767 is about 9 percent of the way. The result must be exactly 0, or a stick that
    // does not rest dead centre would make the player drift.
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    Send(Axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768));
    input.Tick(0.1f);
    Frames(1);
    EXPECT_FLOAT_EQ(hw::Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_FLOAT_EQ(hw::Input::GetAxisRaw("Vertical"), 0);
    EXPECT_LT(hw::Input::GetAxisRaw("Mouse X"), 0) << "the right stick looks";

    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(b);
    Send(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    // No Tick this time: the button and the trigger take effect through the events alone, and the
    // trigger, though an axis to SDL, acts as a mouse button.
    Frames(1);
    EXPECT_TRUE(hw::Input::GetKeyDown(hw::KeyCode::Space));
    EXPECT_TRUE(hw::Input::GetMouseButtonDown(0)) << "the right trigger clicks";
    EXPECT_EQ(hw::Input::activeDevice(), hw::InputDevice::Controller);
    // This mapping and ControllerButtonFor below are the two directions of one binding and must
    // agree: X presses E, so E is shown as "X".
    EXPECT_EQ(hw::SdlInput::KeyForControllerButton(SDL_CONTROLLER_BUTTON_X), hw::KeyCode::E);
    EXPECT_EQ(hw::SdlInput::KeyForControllerButton(SDL_CONTROLLER_BUTTON_START), hw::KeyCode::Escape);
    EXPECT_EQ(hw::SdlInput::KeyForControllerButton(SDL_CONTROLLER_BUTTON_MAX), hw::KeyCode::None);
    // The HUD names the button that presses a bound key.
    EXPECT_EQ(hw::ControllerButtonFor(hw::KeyCode::E), "X");
    EXPECT_EQ(hw::ControllerButtonFor(hw::KeyCode::Escape), "Start");
    EXPECT_EQ(hw::ControllerButtonFor(hw::KeyCode::G), "");
    input.Shutdown();
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldKeys) {
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Frames(1);
    ASSERT_TRUE(hw::Input::GetKey(hw::KeyCode::W));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is sent for W; the focus event alone has to release it, or the key would stay down
    // for good.
    Send(e);
    Frames(1);
    EXPECT_FALSE(hw::Input::GetKey(hw::KeyCode::W));
}

}  // namespace
}  // namespace hwtest
