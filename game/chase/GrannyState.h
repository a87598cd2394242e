/*
 * Gives each state a fixed number and a matching name.
 */
#pragma once
// GrannyState: the states of Granny's machine.

#include "game/core/EnumNames.h"

enum class GrannyState {
    Wandering = 0,
    Investigating = 1,
    Searching = 2,
    Chasing = 3,
    Returning = 4,
};
// Keep the names in the enumerators' order, with Returning last.
inline constexpr auto kGrannyStateNames = game::EnumNames<GrannyState::Returning>(
    {"Wandering", "Investigating", "Searching", "Chasing", "Returning"});
