#pragma once
// Deterministic randomness for the asset generators: the same recipe gives the
// same bytes on every machine, so nothing here uses <random>'s distributions
// (their output differs between standard libraries).
#include <cmath>
#include <cstdint>
#include <string_view>

namespace hw::assetgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

inline std::uint64_t HashName(std::string_view s) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Value noise on a lattice that wraps every `px` cells across and `py` cells
// down, so a texture that samples it over u, v in [0, 1) tiles without a seam.
inline double LatticeValue(std::int64_t x, std::int64_t y, std::int64_t px, std::int64_t py,
                           std::uint64_t seed) {
    x = ((x % px) + px) % px;
    y = ((y % py) + py) % py;
    Rng r(seed ^ (static_cast<std::uint64_t>(x) * 0x8DA6B343ull) ^
          (static_cast<std::uint64_t>(y) * 0xD8163841ull));
    return r.Signed();
}

inline double PeriodicNoise(double u, double v, int px, int py, std::uint64_t seed) {
    const double x = u * px, y = v * py;
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    auto at = [&](std::int64_t dx, std::int64_t dy) {
        return LatticeValue(ix + dx, iy + dy, px, py, seed);
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

// Fractal sum of periodic noise, about [-1, 1]; each octave doubles both periods.
inline double PeriodicFbm(double u, double v, int px, int py, int octaves, std::uint64_t seed) {
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp *
               PeriodicNoise(u, v, px << i, py << i, seed + static_cast<std::uint64_t>(i) * 7919u);
        norm += amp;
        amp *= 0.5;
    }
    return sum / norm;
}

}  // namespace hw::assetgen
