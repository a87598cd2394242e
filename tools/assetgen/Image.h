/*
 * Keeps colours as doubles until Image::Set clamps and rounds them to bytes. ParseColor brings
 * recipe text into that form, while Mix, Shade and Over combine colours without clamping, so a
 * channel may pass 1 between steps. Resize has to come before Set, which finds its pixel from the
 * current width and expects x and y inside the image.
 */
#pragma once
// An RGBA image in memory for the texture generator, with the colour maths
// the painters share.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace hw::assetgen {

struct Rgba {
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;  // 0..1, straight alpha
};

inline Rgba Mix(const Rgba& x, const Rgba& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

inline Rgba Shade(const Rgba& c, double k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// `top` over `under`, both with straight alpha.
inline Rgba Over(const Rgba& top, const Rgba& under) {
    const double a = top.a + under.a * (1.0 - top.a);
    if (a <= 0.0) return {0, 0, 0, 0};
    // Dividing by the joint alpha returns to straight colour: white at alpha 0.5 over opaque black
    // gives 0.5 at alpha 1.
    auto ch = [&](double t, double u) { return (t * top.a + u * under.a * (1.0 - top.a)) / a; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// "#rrggbb" or "#rrggbbaa"; false for anything else.
inline bool ParseColor(const std::string& text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    double v[4] = {0, 0, 0, 1};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        int byte = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0) return false;
            byte = byte * 16 + d;
        }
        // i runs 1, 3, 5, 7, so i / 2 gives channels 0 to 3; without a fourth pair alpha stays 1.
        v[i / 2] = byte / 255.0;
    }
    // Written only once all digits have passed, so a failure leaves `out` unchanged.
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top

    void Resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
    }
    void Set(int x, int y, const Rgba& c) {
        auto* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4u];
        const double ch[4] = {c.r, c.g, c.b, c.a};
        // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128.
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<std::uint8_t>(std::clamp(ch[i], 0.0, 1.0) * 255.0 + 0.5);
    }
};

}  // namespace hw::assetgen
