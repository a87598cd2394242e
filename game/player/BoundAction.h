#pragma once
// BoundAction: the three interaction keys the settings file's [bindings] names.

#include "game/core/EnumNames.h"

namespace game {

enum class BoundAction {
    Interact = 0,
    Repair = 1,
    Grab = 2,
};
inline constexpr auto kBoundActionNames =
    game::EnumNames<BoundAction::Grab>({"Interact", "Repair", "Grab"});

}  // namespace game
