#pragma once
// Money arithmetic that clamps at the int range instead of overflowing: a
// stored balance is a 32-bit int, and signed overflow would be undefined.

#include <climits>

namespace game {

inline int SaturatingAdd(int a, int b) {
    int out = 0;
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? INT_MAX : INT_MIN;
    return out;
}

inline int SaturatingSub(int a, int b) {
    int out = 0;
    if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? INT_MAX : INT_MIN;
    return out;
}

// -INT_MIN does not fit: it becomes INT_MAX.
inline int SaturatingNegate(int a) {
    return a == INT_MIN ? INT_MAX : -a;
}

}  // namespace game
