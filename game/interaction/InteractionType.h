#pragma once
// InteractionType: the verb of an item. The names are shown to the player ("Tap to Open") and
// matched as task objectives, so they are spelled exactly so.

#include "game/core/EnumNames.h"

namespace Hestrel {

enum class InteractionType {
    Grab = 0,
    Sleep = 1,
    Carry = 2,
    Read = 3,
    Open = 4,
    Clean = 5,
    Talk = 6,
    Design = 7,
    Sit = 8,
    Repair = 9,
    None = 10,
    Follow = 11,
    Remove = 12,
    Interact = 13,
    Build = 14,
    PickBox = 15,
};
inline constexpr auto kInteractionTypeNames = game::EnumNames<InteractionType::PickBox>(
    {"Grab", "Sleep", "Carry", "Read", "Open", "Clean", "Talk", "Design", "Sit", "Repair", "None",
     "Follow", "Remove", "Interact", "Build", "PickBox"});

}  // namespace Hestrel
