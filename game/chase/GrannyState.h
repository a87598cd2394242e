#pragma once
// GrannyState: the states of Granny's machine.

enum class GrannyState {
    Wandering = 0,
    Investigating = 1,
    Searching = 2,
    Chasing = 3,
    Returning = 4,
};
