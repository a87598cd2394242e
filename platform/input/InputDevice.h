#pragma once
// The kinds of device a player plays with; the HUD names the controls of the one in use.

namespace hw {

enum class InputDevice { KeyboardMouse, Touch, Controller };

}  // namespace hw
