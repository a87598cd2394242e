#pragma once
// Mode: which overlay owns the player's input right now. The HUD's Escape handling, the tool
// panel and the placement update read it; it starts at Free with every scene and is never saved.

#include "game/core/EnumNames.h"

namespace Hestrel {

enum class Mode {
    Free = 0,
    InInventoryLocating = 1,
    InMechanicSelecting = 2,
    ReadingNote = 3,
    InSellerList = 4,
};
inline constexpr auto kModeNames = game::EnumNames<Mode::InSellerList>(
    {"Free", "InInventoryLocating", "InMechanicSelecting", "ReadingNote", "InSellerList"});

}  // namespace Hestrel
