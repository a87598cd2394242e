#pragma once
// ControlsHint: the text on its own object names the controls of the device the player
// uses now (keyboard and mouse, touch, or a game controller), each from its own
// template. In a template, {interact}, {repair} and {grab} stand for the keys the game
// state manager has bound (the settings file's when it names them); for a controller,
// for the button that presses that key, or the key's name when no button does. The text
// follows a change of device or binding in the frame it happens.

#include <string>

#include "platform/input/InputDevice.h"
#include "platform/input/KeyCode.h"
#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class ControlsHint : public hw::Component {
public:
    std::string keyboardMouse;
    std::string touch;
    std::string controller;

    // The template of `device` with the bound keys filled in.
    std::string TextFor(hw::InputDevice device) const;

    void LateUpdate() override;

    static void Bind(hw::TypeBuilder<ControlsHint>& b);

private:
    struct Shown {
        hw::InputDevice device = hw::InputDevice::KeyboardMouse;
        hw::KeyCode interact = hw::KeyCode::None, repair = hw::KeyCode::None,
                    grab = hw::KeyCode::None;
        bool operator==(const Shown&) const = default;
    };
    Shown Now() const;

    bool written_ = false;
    Shown shown_;
};
