/*
 * Sweeps 2D profiles into meshes, either round the Y axis or along a 3D path. Both sweeps first
 * have MakeProfile split the points at creases, then lay down copies of them as rings and join
 * neighbouring rings with one quad per profile edge. For a path, each segment gets a Frame, and
 * Section uses the frames meeting at a path point to place the ring there. The ends of an open
 * path are filled by FillPolygon.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "Shapes.h"

namespace hw::assetgen {

// Angle 0 faces +Z and a quarter turn faces +X. `segments` must be at least 1, as it divides the
// turn.
Mesh Turned(const std::vector<glm::vec2>& profile, int segments, float creaseDegrees) {
    const Profile p = MakeProfile(profile, false, creaseDegrees);
    Mesh m;
    const auto ring = static_cast<std::uint32_t>(p.points.size());
    for (int k = 0; k <= segments; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(segments);
        // The last ring repeats the first with u = 1, so the texture does not wrap back.
        const float a = (k == segments ? 0.0f : u) * glm::two_pi<float>();
        const float s = std::sin(a), c = std::cos(a);
        for (std::size_t j = 0; j < p.points.size(); ++j) {
            const glm::vec2 q = p.points[j], n = p.normals[j];
            m.Vertex({q.x * s, q.y, q.x * c}, glm::normalize(glm::vec3(n.x * s, n.y, n.x * c)),
                     {u, p.length > 0 ? p.along[j] / p.length : 0.0f});
        }
    }
    for (int k = 0; k < segments; ++k) {
        const std::uint32_t base = static_cast<std::uint32_t>(k) * ring;
        // Ring k starts at k * ring, so adding `ring` to an index reaches the same profile point
        // one step round.
        for (auto [a, b] : p.edges) m.Quad(base + a, base + b, base + ring + b, base + ring + a);
    }
    return m;
}

// Runs anticlockwise from (radius, 0) and does not repeat the first point, as a closed outline
// joins up by itself: 4 sides give right, top, left, bottom.
std::vector<glm::vec2> Circle(float radius, int sides) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < sides; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        out.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return out;
}

namespace {

// Three unit vectors at right angles: an outline's x is laid along `side`, its y along `up`.
struct Frame {
    glm::vec3 side, up, along;
};

// `direction` must not be zero, so neighbouring path points have to differ.
Frame FrameOf(glm::vec3 direction, glm::vec3 up) {
    Frame f;
    f.along = glm::normalize(direction);
    // Takes out the part of `up` that lies along the path, leaving the section square to it even
    // on a slope.
    glm::vec3 u = up - glm::dot(up, f.along) * f.along;
    if (glm::length(u) < 1e-6f) u = glm::vec3(0, 0, 1) - f.along.z * f.along;  // along up: any
    f.up = glm::normalize(u);
    f.side = glm::normalize(glm::cross(f.along, f.up));
    return f;
}

// Where outline point `q` lies at path point `at` between segments with
// frames `a` and `b`: on the plane halfway between them, so corners mitre.
glm::vec3 Section(glm::vec3 at, const Frame& a, const Frame& b, glm::vec2 q) {
    const glm::vec3 mid = glm::normalize(a.side + b.side);
    // Widens x so the sides keep their distance from the path round a corner: a right angle gives
    // 1 / 0.707, about 1.41, and a straight joint 1. The 0.2 floor caps it at 5 on very sharp
    // turns.
    const float stretch = 1.0f / std::max(0.2f, glm::dot(mid, a.side));
    return at + mid * (q.x * stretch) + glm::normalize(a.up + b.up) * q.y;
}

}  // namespace

Mesh Extruded(const std::vector<glm::vec2>& outline, const std::vector<glm::vec3>& path,
              bool closedPath, glm::vec3 up, float creaseDegrees) {
    const Profile p = MakeProfile(outline, true, creaseDegrees);
    // A closed path has an extra segment from its last point back to its first. An open one needs
    // at least two points.
    const std::size_t n = path.size(), segments = closedPath ? n : n - 1;
    std::vector<Frame> frames(segments);
    for (std::size_t s = 0; s < segments; ++s) frames[s] = FrameOf(path[(s + 1) % n] - path[s], up);
    // The frames of the segments that meet at path point i (an open end has one).
    auto before = [&](std::size_t i) -> const Frame& {
        return frames[closedPath ? (i + segments - 1) % segments : (i == 0 ? 0 : i - 1)];
    };
    auto after = [&](std::size_t i) -> const Frame& {
        return frames[closedPath ? i % segments : std::min(i, segments - 1)];
    };

    Mesh m;
    float travelled = 0;
    // Each segment has two rings of its own. Neighbours meet at the same positions, as both go
    // through Section with the same pair of frames, but their vertices stay separate.
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t i0 = s, i1 = (s + 1) % n;
        const Frame& f = frames[s];
        const float length = glm::length(path[i1] - path[i0]);
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end == 0 ? i0 : i1;
            for (std::size_t j = 0; j < p.points.size(); ++j) {
                const glm::vec3 at = Section(path[i], before(i), after(i), p.points[j]);
                // Uses the segment's own frame, not the mitred one, so its sides shade straight
                // and the corner stays sharp.
                const glm::vec3 normal = p.normals[j].x * f.side + p.normals[j].y * f.up;
                m.Vertex(at, glm::normalize(normal), {p.along[j], travelled + (end == 0 ? 0 : length)});
            }
        }
        const auto ring = static_cast<std::uint32_t>(p.points.size());
        for (auto [a, b] : p.edges) m.Quad(base + a, base + b, base + ring + b, base + ring + a);
        // Carries v on across segments: lengths 2 and 3 give v from 0 to 2, then 2 to 5.
        travelled += length;
    }
    if (!closedPath) {
        // Caps: the outline filled at both ends, facing out of the path.
        std::vector<glm::vec2> ring(p.points.begin(), p.points.end() - 1);
        // Points split at a crease appear twice in the profile; the repeats are dropped here and
        // across the wrap below, as FillPolygon expects a simple polygon.
        std::vector<glm::vec2> corners;
        for (glm::vec2 q : ring)
            if (corners.empty() || glm::length(corners.back() - q) > 1e-6f) corners.push_back(q);
        if (corners.size() > 1 && glm::length(corners.front() - corners.back()) <= 1e-6f) corners.pop_back();
        const std::vector<std::uint32_t> fill = FillPolygon(corners);
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end == 0 ? 0 : n - 1;
            const Frame& f = end == 0 ? frames.front() : frames.back();
            const glm::vec3 normal = end == 0 ? -f.along : f.along;
            // Caps get their own vertices because their normals point along the path. Both frames
            // are the same at an open end, so they land on the side walls' last ring.
            const auto base = static_cast<std::uint32_t>(m.positions.size());
            for (glm::vec2 q : corners) m.Vertex(Section(path[i], before(i), after(i), q), normal, q);
            for (std::size_t t = 0; t + 2 < fill.size(); t += 3)
                m.Triangle(base + fill[t], base + fill[t + 1], base + fill[t + 2]);
        }
    }
    return m;
}

}  // namespace hw::assetgen
