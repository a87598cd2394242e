#pragma once
// An axis-aligned rectangle: x, y is its lower-left corner (y grows upward, as
// in viewport and screen space), width and height its size.

#include "platform/math/Vector3.h"

namespace hw {

template <class T>
class TypeBuilder;

struct Rect {
    static void Bind(TypeBuilder<Rect>& b);

    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges inclusive on the low side, exclusive on the high side.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

}  // namespace hw
