/*
 * Works on 2D and 3D lines: it rounds their corners into short segments, gives an outline normals
 * and lengths along it, and cuts a polygon into triangles. RoundCorners passes each inner corner
 * to Fillet, which takes its segment count from ArcSteps. Points that nearly coincide are merged
 * on the way, and MakeProfile depends on that, since an edge without length has no normal.
 */
#include "Profile.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hw::assetgen {
namespace {

constexpr float kSame = 1e-6f;

template <class V>
void PushDistinct(std::vector<V>& out, V p) {
    // Compares with the last point only, so a closed line's end meeting its start is left to
    // RoundCorners.
    if (out.empty() || glm::length(out.back() - p) > kSame) out.push_back(p);
}

// The arc that rounds corner `p` between its neighbours `a` and `b`. An edge
// whose other end is rounded too gives each arc half of its length at most.
template <class V>
void Fillet(V a, V p, V b, float radius, float detail, bool shareA, bool shareB, std::vector<V>& out) {
    const float la = glm::length(a - p), lb = glm::length(b - p);
    if (radius <= 0 || la < kSame || lb < kSame) return PushDistinct(out, p);
    const V u = (a - p) / la, v = (b - p) / lb;
    const float cosine = std::clamp(glm::dot(u, v), -1.0f, 1.0f);
    const float half = std::acos(cosine) / 2;  // half the inner angle
    // Nearly folded or nearly straight corners stay plain points. Both would divide by a sine
    // close to zero below, and a straight one has no bisector.
    if (half < 1e-3f || half > glm::half_pi<float>() - 1e-3f) return PushDistinct(out, p);
    // `reach` is how far from the corner the arc starts on each edge. If an edge is too short, the
    // radius shrinks with it: at a right angle a radius of 0.4 on a shared edge of 0.6 becomes
    // 0.3.
    const float reach = std::min({radius / std::tan(half), shareA ? la / 2 : la, shareB ? lb / 2 : lb});
    const float r = reach * std::tan(half);
    // The centre lies on the bisector: for a right angle and a radius of 0.1 it is about 0.141
    // from the corner.
    const V centre = p + glm::normalize(u + v) * (r / std::sin(half));
    const V from = p + u * reach - centre, to = p + v * reach - centre;
    const float turn = glm::pi<float>() - 2 * half;
    const int steps = ArcSteps(r, turn, detail);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Spherical interpolation between the two radii of the arc.
        const float w0 = std::sin((1 - t) * turn) / std::sin(turn), w1 = std::sin(t * turn) / std::sin(turn);
        PushDistinct(out, centre + from * w0 + to * w1);
    }
}

}  // namespace

int ArcSteps(float radius, float turn, float detail) {
    // No step shorter than a few millimetres: small roundings stay cheap.
    constexpr float kShortest = 0.003f;
    const int byAngle = static_cast<int>(std::ceil(glm::degrees(turn) / detail));
    const int byLength = static_cast<int>(radius * turn / kShortest);
    // The smaller count wins, but at least 1, since Fillet divides by it. At detail 40, a quarter
    // turn of radius 0.1 takes 3 steps by angle against 52 by length; at radius 0.002 length
    // allows only 1.
    return std::max(1, std::min(byAngle, byLength));
}

namespace {

// The side to the right of the direction of travel: (1, 0) gives (0, -1). On a counter-clockwise
// outline that is the outside.
glm::vec2 Right(glm::vec2 d) { return glm::normalize(glm::vec2(d.y, -d.x)); }

}  // namespace

template <class V>
std::vector<V> RoundCorners(const std::vector<Corner<V>>& corners, bool closed, float detail) {
    std::vector<V> out;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool end = !closed && (i == 0 || i + 1 == n);
        if (end) {
            PushDistinct(out, corners[i].at);
            continue;
        }
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at the
        // first corner.
        const auto& a = corners[(i + n - 1) % n];
        const auto& b = corners[(i + 1) % n];
        // An open line's ends are never rounded, so they share nothing.
        const bool shareA = a.round > 0 && (closed || i > 1);
        const bool shareB = b.round > 0 && (closed || i + 2 < n);
        Fillet(a.at, corners[i].at, b.at, corners[i].round, detail, shareA, shareB, out);
    }
    if (closed && out.size() > 1 && glm::length(out.front() - out.back()) <= kSame) out.pop_back();
    return out;
}

// The template's body is in this file, so other files can link only to the vector types
// instantiated here.
template std::vector<glm::vec2> RoundCorners(const std::vector<Corner<glm::vec2>>&, bool, float);
template std::vector<glm::vec3> RoundCorners(const std::vector<Corner<glm::vec3>>&, bool, float);

// Turns a line into vertices with normals, their distance along it and the edges between them. A
// closed outline is made counter-clockwise so its normals face out. An open line keeps its order,
// which decides its side: a turned profile listed from bottom to top faces away from the axis. An
// open line needs at least two distinct points.
Profile MakeProfile(std::vector<glm::vec2> line, bool closed, float creaseDegrees) {
    if (closed) {
        float area = 0;
        for (std::size_t i = 0, j = line.size() - 1; i < line.size(); j = i++)
            area += line[j].x * line[i].y - line[i].x * line[j].y;
        if (area < 0) std::reverse(line.begin(), line.end());
    }
    Profile p;
    const std::size_t n = line.size();
    const std::size_t edges = closed ? n : n - 1;
    std::vector<glm::vec2> faces(edges);
    for (std::size_t e = 0; e < edges; ++e) faces[e] = Right(line[(e + 1) % n] - line[e]);
    const float crease = std::cos(glm::radians(creaseDegrees));

    // starts[i]/ends[i]: the vertex that edge i starts from / the one edge i-1 ends at.
    std::vector<std::uint32_t> starts(n), ends(n);
    float along = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) along += glm::length(line[i] - line[i - 1]);
        const bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
        // An end of an open line has one edge, which serves as both, so it gets a single vertex
        // with that edge's normal.
        const glm::vec2 in = hasIn ? faces[(i + edges - 1) % edges] : faces[i];
        const glm::vec2 out = hasOut ? faces[i % edges] : in;
        auto add = [&](glm::vec2 normal) {
            p.points.push_back(line[i]);
            p.normals.push_back(normal);
            p.along.push_back(along);
            return static_cast<std::uint32_t>(p.points.size() - 1);
        };
        // Compares cosines, so a larger dot product means a gentler bend. At a crease of 35 the
        // limit is about 0.819: a 30 degree bend (0.866) shares one smooth vertex, while a right
        // angle (0) gets two at the same place.
        if (glm::dot(in, out) >= crease) {
            starts[i] = ends[i] = add(glm::normalize(in + out));
        } else {
            ends[i] = add(in);
            starts[i] = add(out);
        }
    }
    for (std::size_t e = 0; e < edges; ++e) p.edges.emplace_back(starts[e], ends[(e + 1) % n]);
    // A closed outline's last edge ends where it began, one full length along.
    if (closed) {
        along += glm::length(line.front() - line.back());
        // The first point is repeated with the normal the last edge should end on. Reusing it
        // would send `along` back to 0: a unit square runs 0, 1, 2, 3 and must close at 4.
        const std::uint32_t first = ends[0];
        p.points.push_back(p.points[first]);
        p.normals.push_back(p.normals[first]);
        p.along.push_back(along);
        p.edges.back().second = static_cast<std::uint32_t>(p.points.size() - 1);
    }
    p.length = along;
    return p;
}

// Returns index triples into `polygon`, counter-clockwise whatever its own direction. Only the
// index list is reversed, so the numbers still fit the caller's points. Fewer than three points
// give nothing; five corners of a simple outline give two cuts and a last triangle.
std::vector<std::uint32_t> FillPolygon(const std::vector<glm::vec2>& polygon) {
    std::vector<std::uint32_t> left(polygon.size()), out;
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
    float area = 0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        area += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    if (area < 0) std::reverse(left.begin(), left.end());
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // Ear clipping: cut off a convex corner with no other corner inside it.
    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size() && !cut; ++i) {
            const std::size_t ia = (i + left.size() - 1) % left.size(), ib = (i + 1) % left.size();
            const glm::vec2 a = polygon[left[ia]], p = polygon[left[i]], b = polygon[left[ib]];
            // Skips inward corners and also straight ones, whose triangle would have no area.
            if (cross(a, p, b) <= 0) continue;
            bool empty = true;
            for (std::uint32_t k : left) {
                if (k == left[ia] || k == left[i] || k == left[ib]) continue;
                const glm::vec2 q = polygon[k];
                // A point on the triangle's border counts as inside, so no cut runs through
                // another corner.
                if (cross(a, p, q) >= 0 && cross(p, b, q) >= 0 && cross(b, a, q) >= 0) empty = false;
            }
            if (!empty) continue;
            // Stored before the erase, which shifts the positions that `ia` and `ib` refer to.
            out.insert(out.end(), {left[ia], left[i], left[ib]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) break;  // not simple: leave the rest open rather than loop
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace hw::assetgen
