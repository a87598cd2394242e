#pragma once
// Hand_Type: the tool hands. As an item's need, Any accepts whatever hand is held; the names
// are shown to the player ("Clean Needed!").

#include "game/core/EnumNames.h"

namespace Hestrel {

enum class Hand_Type {
    Free = 0,
    Repair = 1,
    Build = 2,
    Clean = 3,
    Any = 4,
};
inline constexpr auto kHandTypeNames =
    game::EnumNames<Hand_Type::Any>({"Free", "Repair", "Build", "Clean", "Any"});

}  // namespace Hestrel
