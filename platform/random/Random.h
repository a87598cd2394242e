#pragma once
// The game's one random stream. Seeded with InitState, every draw that follows
// is the same on every run and every machine (the generator and the ways draws
// are made from it are fixed here, not left to the standard library).
// Unseeded, it starts from the system's entropy.

#include <cstdint>

#include "platform/math/Vector3.h"

namespace hw {

class Random {
public:
    static void InitState(std::uint64_t seed);

    // In [min, max): max is never returned. Returns min when max <= min.
    static int Range(int min, int max);
    // In [min, max], both ends included; the ends may be given either way round.
    static float Range(float min, float max);
    // In [0, 1], both ends included.
    static float value();
    // Uniform over the solid ball of radius 1.
    static Vector3 insideUnitSphere();
};

}  // namespace hw
