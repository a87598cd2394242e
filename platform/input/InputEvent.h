#pragma once
// One raw input event, as the window layer or a scripted source posts it.
// Screen positions are pixels from the lower-left corner, y up; the window
// layer flips its own y before posting.

#include <string>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"

namespace hw {

enum class InputEventType {
    KeyDown,        // key (a physical keyboard key)
    KeyUp,          // key
    MouseMove,      // delta; position too when hasPosition
    MouseButtonDown,  // button, position when hasPosition
    MouseButtonUp,    // button, position when hasPosition
    Scroll,         // delta: wheel notches, +y away from the user
    TouchDown,      // fingerId, position
    TouchMove,      // fingerId, position
    TouchUp,        // fingerId, position
    TouchCancel,    // fingerId
    Text,           // text typed (UTF-8)
    FocusLost,      // the window lost the keyboard: every held key is released
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;
    int fingerId = 0;
    Vector2 position;
    Vector2 delta;
    bool hasPosition = false;
    // Keys, clicks and look motion a game controller stands in for.
    bool fromController = false;
    std::string text;
};

}  // namespace hw
