#pragma once
// A game controller's buttons as the input layer reads them: each presses the key a
// keyboard player would, so the game reads one set of keys whatever the device. Index i
// is the window layer's button i (A, B, X, Y, Back, Guide, Start, the stick presses, the
// shoulders, then the d-pad up, down, left, right).

#include <span>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace hw {

struct ControllerButton {
    std::string_view name;  // as printed on the pad and shown to the player
    KeyCode key;            // None: the button does nothing
};

std::span<const ControllerButton> ControllerButtons();
// The name of the first button that presses `key`; empty when none does.
std::string_view ControllerButtonFor(KeyCode key);

}  // namespace hw
