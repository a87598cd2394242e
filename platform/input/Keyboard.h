#pragma once
// The plain physical keyboard: keys the player presses on a real keyboard
// (or a script types), never the on-screen buttons. Mouse buttons read false.

#include "platform/input/KeyCode.h"

namespace hw {

class Keyboard {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace hw
