#include "platform/random/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace hw {
namespace {

struct Stream {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

Stream& TheStream() {
    static Stream stream;
    return stream;
}

// 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
float UnitLocked(std::mt19937_64& engine) {
    constexpr float kMax = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(engine() >> 40) / kMax;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Stream& s = TheStream();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Draws below 2^64 mod span are thrown away so every result is equally likely.
    const std::uint64_t rejectBelow = (0 - span) % span;
    Stream& s = TheStream();
    std::lock_guard lock(s.mutex);
    std::uint64_t draw = 0;
    do {
        draw = s.engine();
    } while (draw < rejectBelow);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    float lo = std::min(min, max);
    float hi = std::max(min, max);
    float t = value();
    // In double, so the widest float ranges do not overflow; clamped, so
    // rounding cannot step past an end.
    double v = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * static_cast<double>(t);
    return std::clamp(static_cast<float>(v), lo, hi);
}

float Random::value() {
    Stream& s = TheStream();
    std::lock_guard lock(s.mutex);
    return UnitLocked(s.engine);
}

Vector3 Random::insideUnitSphere() {
    Stream& s = TheStream();
    std::lock_guard lock(s.mutex);
    // Points of the cube that fall in the ball are uniform in it; about half do.
    while (true) {
        Vector3 p(UnitLocked(s.engine) * 2 - 1, UnitLocked(s.engine) * 2 - 1,
                  UnitLocked(s.engine) * 2 - 1);
        if (p.sqrMagnitude() <= 1) return p;
    }
}

}  // namespace hw
