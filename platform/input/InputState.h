#pragma once
// The input layer's state for the current frame, shared by the Input,
// Keyboard and Cursor facades and written by InputSystem and the
// touch-controls layer. Engine-internal: game code uses the facades.

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/Cursor.h"
#include "platform/input/InputDevice.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace hw::detail {

struct KeyState {
    // The physical keyboard (or mouse) alone.
    bool physicalHeld = false;
    int physicalDown = -1;  // frame numbers of the last edges
    int physicalUp = -1;
    // On-screen buttons holding the key.
    int virtualCount = 0;
    // The input layer: either source.
    bool held = false;
    int down = -1;
    int up = -1;
};

struct InputState {
    std::array<KeyState, kKeyCodeCount> keys{};
    Vector2 mousePosition;
    Vector2 mouseDelta;   // pixels this frame
    Vector2 scrollDelta;  // notches this frame
    std::vector<Touch> touches;
    std::string inputString;
    // Axes set by the touch controls: held values and per-frame deltas.
    std::map<std::string, float, std::less<>> virtualAxes;
    std::map<std::string, float, std::less<>> axisDeltas;
    float horizontal = 0;  // smoothed keyboard axes
    float vertical = 0;
    int pointerCapturedFrame = -1;  // an overlay took the pointer in this frame
    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
    int mouseFinger = -1;  // the touch driving the simulated mouse, or -1
    InputDevice activeDevice = InputDevice::KeyboardMouse;
    std::set<std::string, std::less<>> warnedAxes;
};

InputState& State();
void ResetState();

void PressPhysical(KeyCode key);
void ReleasePhysical(KeyCode key);
void PressVirtual(KeyCode key);
void ReleaseVirtual(KeyCode key);
void ReleaseAllPhysical();

}  // namespace hw::detail
