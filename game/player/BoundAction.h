#pragma once
// BoundAction: the three interaction keys the settings file's [bindings] names.

namespace game {

enum class BoundAction {
    Interact = 0,
    Repair = 1,
    Grab = 2,
};

}  // namespace game
