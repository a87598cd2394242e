#pragma once
// Inside the renderer only: colours as scene and material files give them
// (sRGB, as a painter picks them off a screen) turned once into the linear
// light the shaders add up. Alpha is coverage, never converted. Values above
// 1 (an emission brighter than white) follow the same curve.

#include <cmath>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace hw::gl {

inline float LinearFromSrgb(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline float SrgbFromLinear(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

inline glm::vec3 LinearRgb(glm::vec3 c) { return {LinearFromSrgb(c.r), LinearFromSrgb(c.g), LinearFromSrgb(c.b)}; }
inline glm::vec3 LinearRgb(Color c) { return LinearRgb(glm::vec3(c.r, c.g, c.b)); }
inline glm::vec4 LinearRgba(Color c) { return glm::vec4(LinearRgb(c), c.a); }
inline glm::vec4 LinearRgba(glm::vec4 c) { return glm::vec4(LinearRgb(glm::vec3(c)), c.a); }

}  // namespace hw::gl
