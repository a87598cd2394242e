#pragma once
// The input layer: keyboard, mouse and the on-screen touch controls, which
// feed the same keys and axes. Read it from Update and later hooks.
//
// Keys are held, down (this frame only) or up (this frame only); a key
// pressed and released within one frame reports both edges. Mouse buttons
// are keys Mouse0..Mouse6. Axes:
//   "Horizontal", "Vertical"   -1..1 from A/D, W/S and the arrows, eased
//                              toward the keys (GetAxis) or exact (GetAxisRaw);
//                              a touch joystick's value wins when larger
//   "Mouse X", "Mouse Y"       this frame's pointer motion x mouseAxisScale()
//                              per pixel (y negated when inverted), plus the
//                              look pad's own deltas, which are not scaled
//   "Mouse ScrollWheel"        wheel notches this frame x 0.1
// Screen positions are pixels from the lower-left corner, y up. The first
// finger down also moves the mouse position and holds Mouse0 (but adds nothing
// to "Mouse X"/"Mouse Y").

#include <string_view>
#include <vector>

#include "platform/input/InputDevice.h"

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace hw {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By key name (see KeyCodeFromName); an unknown name logs an error and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKeyDown();

    // Buttons 0 (primary), 1 (secondary), 2 (middle) ... 6; others read false.
    // A full-screen overlay (an interstitial ad) that took this frame's pointer: mouse
    // buttons read up and there are no touches for everything after it this frame.
    static void CapturePointer();
    static bool pointerCaptured();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    // An unknown axis name logs one error and reads 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // Zeroes the eased axes and the touch controls' held axis values.
    static void ResetInputAxes();

    static int touchCount();
    // Out of range logs an error and returns a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // The touch-controls layer. A key held by several on-screen buttons stays
    // down until the last lets go.
    static void PressVirtualKey(KeyCode key);
    static void ReleaseVirtualKey(KeyCode key);
    // Holds an axis at `value` (clamped to -1..1) until set again; 0 lets go.
    static void SetVirtualAxis(std::string_view name, float value);
    // Adds to an axis for this frame only (look pads).
    static void AddAxisDelta(std::string_view name, float delta);

    // The mouse's share of the look axes: kMouseAxisScale x `scale` axis units a pixel,
    // with vertical motion negated when `invertY`. A look step of 250 degrees an axis
    // unit turns 0.175 degrees a pixel at scale 1. The run keeps this across worlds;
    // a scale that is not a positive finite number is refused with a warning.
    static void SetMouseLook(float scale, bool invertY);
    static float mouseAxisScale();
    static bool invertMouseY();

    // The device the player used last: any key or mouse event, a touch, or a game
    // controller's button or stick. Keyboard and mouse until something else is used.
    static InputDevice activeDevice();
    // For sources that reach the layer without an event (a controller's stick).
    static void SetActiveDevice(InputDevice device);

    static constexpr float kMouseAxisScale = 0.0007f;
    static constexpr float kScrollAxisScale = 0.1f;
    // The keyboard axes move toward the keys at kSensitivity per second, back
    // to rest at kGravity per second, and snap through 0 on reversal.
    static constexpr float kSensitivity = 3.0f;
    static constexpr float kGravity = 3.0f;
};

}  // namespace hw
