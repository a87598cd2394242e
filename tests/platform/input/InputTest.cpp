/*
 * Queues scripted or raw input events, steps the world a frame at a time and checks what the
 * static Input, Keyboard and Cursor calls then report. Queued events take effect only when the
 * next frame runs, so the tests post first, call Frames and then read. Virtual keys, virtual axes
 * and added axis deltas skip the queue and can be read back at once. Edges, deltas and typed text
 * belong to a single frame, which is why many tests step once more and expect them gone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/console/ConsoleHooks.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "tests/platform/TestWorld.h"

namespace {

using hw::Input;
using hw::KeyCode;
using hw::ScriptedInput;

// Each test starts with the input system already in its world; that system also connects the
// console sink used further down.
class InputTest : public hwtest::WorldTest {
protected:
    void SetUp() override { world.AddSystem<hw::InputSystem>(); }
};

// A plain TEST, since turning names into keys and back needs no world or input system.
TEST(KeyCodeNames, RoundTripAndConsoleSpellings) {
    struct Case {
        const char* name;
        KeyCode key;
        // The name the key is given back under, which differs from the spelling looked up when
        // that is an alias: "7" finds Alpha7 and reads back as "Alpha7", "Enter" reads back as
        // "Return".
        const char* shown;
    };
    const Case cases[] = {
        {"E", KeyCode::E, "E"},           {"escape", KeyCode::Escape, "Escape"},
        {"Tab", KeyCode::Tab, "Tab"},     {"LeftShift", KeyCode::LeftShift, "LeftShift"},
        {"Alpha7", KeyCode::Alpha7, "Alpha7"}, {"7", KeyCode::Alpha7, "Alpha7"},
        {"Enter", KeyCode::Return, "Return"}, {"Shift", KeyCode::LeftShift, "LeftShift"},
        {"mouse0", KeyCode::Mouse0, "Mouse0"}, {"Space", KeyCode::Space, "Space"},
        {"Left Shift", KeyCode::LeftShift, "LeftShift"},
    };
    for (const Case& c : cases) {
        auto key = hw::KeyCodeFromName(c.name);
        // Stops the test here on a failed lookup, because the next line dereferences the optional.
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(*key, c.key) << c.name;
        EXPECT_EQ(hw::KeyCodeName(*key), c.shown);
    }
    // "Ee" begins like a real key, so a match on the first letter alone would wrongly accept it.
    // The blank name matters because "Left Shift" is found despite its space: a name of nothing
    // but spaces must still find no key.
    EXPECT_FALSE(hw::KeyCodeFromName("Ee").has_value());
    EXPECT_FALSE(hw::KeyCodeFromName("").has_value());
    EXPECT_FALSE(hw::KeyCodeFromName("   ").has_value());
    // A value outside the enum gets a name too, instead of failing.
    EXPECT_EQ(hw::KeyCodeName(static_cast<KeyCode>(9999)), "None");
}

TEST_F(InputTest, KeyEdgesBelongToOneFrame) {
    ScriptedInput::KeyDown("E");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E)) << "the down edge lasts one frame";
    // Asks by name, and in lower case, for the key that was pressed as "E".
    EXPECT_TRUE(Input::GetKey("e"));
    ScriptedInput::KeyUp("E");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));

    // Down and up inside one frame: both edges show, the key is not held.
    hw::InputEvent e;
    e.type = hw::InputEventType::KeyDown;
    e.key = KeyCode::Space;
    hw::InputQueue::Post(e);
    e.type = hw::InputEventType::KeyUp;
    hw::InputQueue::Post(e);
    Frames(1);
    // Comparing the held state at the end of two frames would miss this press, as Space is up in
    // both. The edges therefore have to come from the events themselves.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// One KeyPress call spreads over two frames, down in the first and up in the second, so code that
// looks at the key once a frame can see it held.
TEST_F(InputTest, KeyPressReleasesTheFrameAfter) {
    ScriptedInput::KeyPress("M");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::M));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::M));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::M));
    // An unknown key name is turned down through the return value.
    EXPECT_FALSE(ScriptedInput::KeyPress("NoSuchKey"));
}

TEST_F(InputTest, PlainKeyboardSeesOnlyPhysicalKeys) {
    // An on-screen button holds E: the input layer sees it, the keyboard does not.
    Frames(1);
    // No frame runs between this call and the checks: a virtual key changes the layer's state
    // immediately.
    Input::PressVirtualKey(KeyCode::E);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_FALSE(hw::Keyboard::GetKey(KeyCode::E));
    EXPECT_FALSE(hw::Keyboard::GetKeyDown(KeyCode::E));

    // The keyboard joins in: no second down edge on the layer.
    ScriptedInput::KeyDown("E");
    // The layer reports a key as held while either source holds it, and an edge only when that
    // combined state changes. E was already held by the button, so only the keyboard sees a new
    // press.
    Frames(1);
    EXPECT_TRUE(hw::Keyboard::GetKeyDown(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));

    // The screen button lets go while the key is still held: no up edge.
    Input::ReleaseVirtualKey(KeyCode::E);
    // One holder is left, so the key stays down. The up edge comes when the last holder, the
    // keyboard, lets go below.
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
    ScriptedInput::KeyUp("E");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_TRUE(hw::Keyboard::GetKeyUp(KeyCode::E));

    // This button is left down on purpose: the focus loss further down needs something to release.
    ScriptedInput::MouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(hw::Keyboard::GetKey(KeyCode::Mouse0)) << "mouse buttons are not keyboard keys";

    // Losing the window's focus lets go of everything held.
    hw::InputEvent lost;
    lost.type = hw::InputEventType::FocusLost;
    hw::InputQueue::Post(lost);
    Frames(1);
    // The up edge appears although no button-up event was posted, so code waiting for a release is
    // not left hanging.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeyboardAxesEaseRawAxesDoNot) {
    const float dt = static_cast<float>(hwtest::kFrame);
    ScriptedInput::KeyDown("D");
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The eased axis climbs by 3 per second, so one frame gives 3 * dt while the raw axis is
    // already at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3 * dt, 1e-5);
    Frames(9);
    // Ten frames have now passed, hence 30 * dt. The tolerance is wider because the sum gathers
    // rounding error.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 30 * dt, 1e-4);
    Frames(20);
    // Thirty frames at that rate would pass 1, so the exact comparison checks that the value is
    // clamped.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // Reversing snaps through rest instead of gliding back over it.
    ScriptedInput::KeyUp("D");
    ScriptedInput::KeyDown("LeftArrow");
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // The axis stood at 1. Easing straight on would give 1 - 3 * dt; starting from zero gives -3 *
    // dt.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3 * dt, 1e-5);

    // Letting go falls back at the gravity rate.
    ScriptedInput::KeyUp("LeftArrow");
    Frames(30);
    // Compared exactly: the fall has to stop at zero and not swing to the other side.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    ScriptedInput::KeyDown("W");
    ScriptedInput::KeyDown("S");
    Frames(5);
    // W adds 1 and S takes 1 away, so the raw axis sums to 0.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "opposite keys cancel";
}

// Opening a panel mid-walk: nothing held carries on into it.
TEST_F(InputTest, ResetInputAxesZeroesEasedHeldAndThisFramesAxes) {
    const float dt = static_cast<float>(hwtest::kFrame);
    ScriptedInput::KeyDown("D");
    Frames(10);
    Input::SetVirtualAxis("Vertical", 0.8f);  // an on-screen stick held up
    Input::AddAxisDelta("Mouse X", 0.5f);     // a look pad drag this frame
    // Makes sure there is something to reset; on an axis still at zero the checks below would
    // prove nothing.
    ASSERT_GT(Input::GetAxis("Horizontal"), 0.2f);
    Input::ResetInputAxes();
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X"})
        EXPECT_EQ(Input::GetAxis(axis), 0.0f) << axis;
    Frames(1);
    // D is still down, so the reset cleared the eased value but not the key. Had the value
    // survived, this eleventh frame would read about 33 * dt.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3 * dt, 1e-5) << "the held key eases in from rest";
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "the stick must be held anew";
}

TEST_F(InputTest, MouseAxesArePerFrameDeltas) {
    // Fixes the size so that the centre expected further down is 1280 / 2 by 720 / 2, which is
    // (640, 360).
    hw::Screen::SetSize(1280, 720);
    // Gives the pointer a known place, and the frame after it uses up the motion of getting there.
    ScriptedInput::MouseTo(100, 100);
    Frames(1);
    ScriptedInput::MouseMove(10, -5);
    ScriptedInput::Scroll(2);
    Frames(1);
    const float perPixel = Input::kMouseAxisScale;
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10 * perPixel);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -5 * perPixel);
    // A scroll of 2 reads as 0.2, so one step is worth 0.1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    // The deltas add to the pointer: 100 + 10 and 100 - 5.
    EXPECT_EQ(Input::mousePosition(), (hw::Vector3{110, 95, 0}));
    // With no new events the deltas fall back to zero; they do not linger like a held key.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);

    // Locked: the pointer stays at the centre, motion still turns the view.
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    hw::Cursor::SetVisible(false);
    ScriptedInput::MouseMove(40, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 40 * perPixel);
    EXPECT_EQ(Input::mousePosition(), (hw::Vector3{640, 360, 0}));
    EXPECT_FALSE(hw::Cursor::visible());
}

TEST_F(InputTest, TheMouseScaleAndInversionLeaveTheLookPadAlone) {
    // Doubles the mouse scale and inverts Y, so 10 pixels each way count as 20 and -20.
    Input::SetMouseLook(2, true);
    ScriptedInput::MouseMove(10, 10);
    Frames(1);
    Input::AddAxisDelta("Mouse Y", 0.5f);  // a look pad drag this frame
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 20 * Input::kMouseAxisScale);
    // The pad's 0.5 is added as it is. Scaled it would be 1, inverted it would be -0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * Input::kMouseAxisScale + 0.5f);

    hw::LogCapture log;
    // NaN is in the list because every ordered comparison with it is false, so a check written as
    // "at or below zero" would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) Input::SetMouseLook(bad, false);
    EXPECT_EQ(log.Count(hw::LogLevel::Warning), 3u);
    EXPECT_FLOAT_EQ(Input::mouseAxisScale(), 2 * Input::kMouseAxisScale) << "a bad scale keeps the last";
    // Only the scale is refused in a bad call; the inversion passed along with it still takes
    // effect.
    EXPECT_FALSE(Input::invertMouseY());
    // Puts the plain scale back so the doubled one cannot carry over into other tests.
    Input::SetMouseLook(1, false);
}

TEST_F(InputTest, TheActiveDeviceFollowsTheLastInput) {
    EXPECT_EQ(Input::activeDevice(), hw::InputDevice::KeyboardMouse);
    ScriptedInput::Tap(100, 100);
    // A tap lasts two frames, began and ended, so it is over before the key press below.
    Frames(2);
    EXPECT_EQ(Input::activeDevice(), hw::InputDevice::Touch);
    ScriptedInput::KeyPress("E");
    Frames(1);
    EXPECT_EQ(Input::activeDevice(), hw::InputDevice::KeyboardMouse);
    hw::InputEvent pad;
    pad.type = hw::InputEventType::KeyDown;
    pad.key = KeyCode::Escape;
    // This flag decides the device: the event carries an ordinary key code, Escape, and still
    // counts as the controller.
    pad.fromController = true;
    hw::InputQueue::Post(pad);
    Frames(1);
    EXPECT_EQ(Input::activeDevice(), hw::InputDevice::Controller);
    // Motion alone, without a button, is enough to switch back.
    ScriptedInput::MouseMove(3, 0);
    Frames(1);
    EXPECT_EQ(Input::activeDevice(), hw::InputDevice::KeyboardMouse);
}

TEST_F(InputTest, TouchPhasesAndTheSimulatedMouse) {
    ScriptedInput::Tap(200, 300);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, hw::TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (hw::Vector2{200, 300}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (hw::Vector3{200, 300, 0}));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // A finished touch is still listed in the frame it ends, so its last phase can be read, and is
    // gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, hw::TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // A second finger does not move the simulated mouse.
    ScriptedInput::Touch(3, "began", 10, 10);
    Frames(1);
    // GetTouch takes a place in the list, not a finger id. Finger 3 touched first and stays at 0
    // even though finger 5's event is posted before its move.
    ScriptedInput::Touch(5, "began", 500, 500);
    ScriptedInput::Touch(3, "moved", 30, 10);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, hw::TouchPhase::Moved);
    // From 10 to 30 across, hence 20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (hw::Vector2{20, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, hw::TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (hw::Vector3{30, 10, 0}));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, hw::TouchPhase::Stationary);
    ScriptedInput::Touch(3, "canceled", 0, 0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, hw::TouchPhase::Canceled);
    // A canceled touch releases the simulated button just as an ended one does.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    hw::LogCapture log;
    // An index past the end logs an error and gives back a touch with finger id 0.
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error, "GetTouch(7)"));
    EXPECT_FALSE(ScriptedInput::Touch(1, "sideways", 0, 0));
}

TEST_F(InputTest, UnknownAxisLogsOnceAndReadsZero) {
    hw::LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // Two reads, one error: code that polls an unknown axis each frame does not flood the log.
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 1u);
    // An axis the touch controls hold needs no declaration.
    Input::SetVirtualAxis("Throttle", 0.5f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.5f);
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 1u);
}

TEST_F(InputTest, ConsoleCommandsArriveAsScriptedInput) {
    hw::ConsoleInputSink* sink = hw::GetConsoleInputSink();
    // Later lines call through this pointer, so the test must stop if it is null.
    ASSERT_NE(sink, nullptr) << "the input system connects the console";
    sink->KeyDown("Left Shift");
    sink->MouseMove(20, 0);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 20 * Input::kMouseAxisScale);
    // A click, like a key press, goes down in one frame and up in the next.
    sink->Click(1);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    sink->Tap(5, 6);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    // A mouse button held by its key name is that button, not the left one.
    sink->KeyDown("Mouse1");
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    sink->KeyUp("Mouse1");
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    ScriptedInput::Type("Bo");
    ScriptedInput::Type("b");
    Frames(1);
    // Text typed by several calls within a frame is joined in the order of the calls.
    EXPECT_EQ(Input::inputString(), "Bob");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
