#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "Shapes.h"

namespace hw::assetgen {

// Each face is a grid over the box's inner core (the box shrunk by the
// radius) and, near its edges, a fan of points whose directions from the
// core sweep the first half of the rounding; the neighbouring face sweeps
// the other half, so faces meet exactly on the 45-degree line.
Mesh RoundedBox(glm::vec3 size, float radius, float detail, bool fit) {
    const glm::vec3 half = size / 2.0f;
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const glm::vec3 core = half - glm::vec3(r);
    const int steps = r > 0 ? ArcSteps(r, glm::quarter_pi<float>(), detail) : 0;

    auto coords = [&](float inner) {
        std::vector<float> c;
        for (int j = steps; j >= 1; --j)
            c.push_back(-inner - r * std::tan(glm::radians(45.0f * static_cast<float>(j) / static_cast<float>(steps))));
        c.push_back(-inner);
        if (inner > 0) c.push_back(inner);
        for (int j = 1; j <= steps; ++j)
            c.push_back(inner + r * std::tan(glm::radians(45.0f * static_cast<float>(j) / static_cast<float>(steps))));
        return c;
    };

    Mesh m;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            const std::vector<float> ca = coords(core[a]), cb = coords(core[b]);
            const auto base = static_cast<std::uint32_t>(m.positions.size());
            for (float vb : cb)
                for (float va : ca) {
                    glm::vec3 raw(0.0f);
                    raw[axis] = sign * (core[axis] + r);
                    raw[a] = va;
                    raw[b] = vb;
                    const glm::vec3 inner = glm::clamp(raw, -core, core);
                    glm::vec3 normal(0.0f);
                    normal[axis] = sign;
                    glm::vec3 at = raw;
                    if (r > 0) {
                        normal = glm::normalize(raw - inner);
                        at = inner + normal * r;
                    }
                    glm::vec2 uv(at[a], at[b]);
                    // Seen from outside, the viewer's right is -X on the front, +X on the back.
                    if (fit && axis == 2) uv = {0.5f - sign * at.x / size.x, 0.5f - at.y / size.y};
                    m.Vertex(at, normal, uv);
                }
            const auto stride = static_cast<std::uint32_t>(ca.size());
            for (std::uint32_t j = 0; j + 1 < cb.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < stride; ++i) {
                    const std::uint32_t v = base + j * stride + i;
                    m.Quad(v, v + 1, v + stride + 1, v + stride);
                }
        }
    return m;
}

}  // namespace hw::assetgen
