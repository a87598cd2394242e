/*
 * Keeps a fixed table from button index to the key it presses, and searches it the other way to
 * name the button for a key.
 */
#include "platform/input/ControllerButtons.h"

#include <array>

namespace hw {

namespace {

// Position is the button index, so entries can't be reordered or dropped; Guide holds index 5 with
// None so that Start stays at 6.
constexpr std::array<ControllerButton, 15> kButtons = {{
    {"A", KeyCode::Space},
    {"B", KeyCode::Q},
    {"X", KeyCode::E},
    {"Y", KeyCode::F},
    {"Back", KeyCode::Tab},
    {"Guide", KeyCode::None},
    {"Start", KeyCode::Escape},
    {"LS", KeyCode::LeftShift},
    {"RS", KeyCode::C},
    {"LB", KeyCode::Alpha1},
    {"RB", KeyCode::Alpha2},
    {"D-pad up", KeyCode::UpArrow},
    {"D-pad down", KeyCode::DownArrow},
    {"D-pad left", KeyCode::LeftArrow},
    {"D-pad right", KeyCode::RightArrow},
}};

}  // namespace

std::span<const ControllerButton> ControllerButtons() { return kButtons; }

std::string_view ControllerButtonFor(KeyCode key) {
    // Guide is mapped to None, so without this test None would come back as "Guide".
    if (key == KeyCode::None) return {};
    for (const ControllerButton& b : kButtons)
        if (b.key == key) return b.name;
    return {};
}

}  // namespace hw
