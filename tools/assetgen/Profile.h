#pragma once
// 2D outlines and paths as the shapes sweep them: corners rounded where the
// recipe asks, and a profile's vertices split where its edges meet at a
// crease, so a rim stays sharp while a curve shades smoothly.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace hw::assetgen {

// A corner and the radius it is rounded with (0: sharp).
template <class V>
struct Corner {
    V at{};
    float round = 0.0f;
};

// The corners with their rounding made into arcs, `detail` degrees a step;
// repeated points dropped. The ends of an open line are never rounded.
template <class V>
std::vector<V> RoundCorners(const std::vector<Corner<V>>& corners, bool closed, float detail);

// How many steps an arc of `radius` turning `turn` radians is drawn with:
// `detail` degrees a step, but none much shorter than the eye can tell.
int ArcSteps(float radius, float turn, float detail);

// A swept profile: each vertex with its normal and its distance along the
// profile; each edge a pair of vertex indices.
struct Profile {
    std::vector<glm::vec2> points, normals;
    std::vector<float> along;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    float length = 0.0f;
};

// Normals point to the right of the line's direction (outward for an
// anticlockwise outline). Closed outlines are made anticlockwise first.
Profile MakeProfile(std::vector<glm::vec2> line, bool closed, float creaseDegrees);

// Triangles filling a simple polygon (indices into `polygon`).
std::vector<std::uint32_t> FillPolygon(const std::vector<glm::vec2>& polygon);

}  // namespace hw::assetgen
