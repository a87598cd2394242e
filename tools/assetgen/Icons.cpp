/*
 * Paints a square icon by measuring how far sample points lie from the edges of the recipe's
 * shapes. PaintIcon checks the whole recipe first, with ReadShape turning each list entry into a
 * Shape. The pixel loop then calls Sample, which stacks the shapes in list order with the help of
 * Distance, and averages the results into the image. Coordinates are fractions of the icon's side
 * with y pointing down, so a recipe keeps its proportions at another size. Errors travel as
 * BadRecipe up to PaintIcon.
 */
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "Painters.h"
#include "RecipeFields.h"

namespace hw::assetgen {
namespace {

using nlohmann::json;

struct Point {
    double x, y;
};

enum class Geometry { Circle, Ring, Rect, Line, Poly };

// Polygons fill `poly` and leave `v` empty; the other geometries do the reverse. `v` holds x, y,
// radius for a circle, the same plus a band width for a ring, two corners and an optional corner
// radius for a rect, and two ends plus a width for a line.
struct Shape {
    Geometry geometry = Geometry::Circle;
    std::vector<double> v;  // the geometry's numbers, in icon units 0..1
    std::vector<Point> poly;
    Rgba color;
    bool erase = false;
};

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // Clamping t makes points past an end measure to that end, which gives lines round caps.
    // Coincident ends skip the division.
    const double t =
        len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Signed distance from p to the shape's edge: negative inside.
double Distance(const Shape& s, Point p) {
    const auto& v = s.v;
    switch (s.geometry) {
        case Geometry::Circle: return std::hypot(p.x - v[0], p.y - v[1]) - v[2];
        case Geometry::Ring: return std::abs(std::hypot(p.x - v[0], p.y - v[1]) - v[2]) - v[3] / 2;
        case Geometry::Line: return SegmentDistance(p, {v[0], v[1]}, {v[2], v[3]}) - v[4] / 2;
        case Geometry::Rect: {
            const double r = v.size() > 4 ? v[4] : 0.0;
            // Measures from an inner rectangle shrunk by r, then takes r off again to round the
            // corners. For a rect from 0.2 to 0.8 both ways with r 0.1, the point (0.8, 0.5) gives
            // qx 0.1, qy -0.2 and distance 0.
            const double qx = std::abs(p.x - (v[0] + v[2]) / 2) - (std::abs(v[2] - v[0]) / 2 - r);
            const double qy = std::abs(p.y - (v[1] + v[3]) / 2) - (std::abs(v[3] - v[1]) / 2 - r);
            return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) +
                   std::min(std::max(qx, qy), 0.0) - r;
        }
        case Geometry::Poly: {
            double d = 1e9;
            bool inside = false;
            for (std::size_t i = 0, j = s.poly.size() - 1; i < s.poly.size(); j = i++) {
                const Point a = s.poly[i], b = s.poly[j];
                d = std::min(d, SegmentDistance(p, a, b));
                // Even-odd rule: an edge crossed to the right of p flips the state. The first test
                // also rules out a.y == b.y, so the division cannot be by zero.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -d : d;
        }
    }
    return 1e9;
}

Shape ReadShape(const json& j, const std::string& where) {
    const Fields f(j, where, {"circle", "ring", "rect", "line", "poly", "color", "erase"});
    static const std::tuple<const char*, Geometry, std::size_t, std::size_t> kKinds[] = {
        {"circle", Geometry::Circle, 3, 3},
        {"ring", Geometry::Ring, 4, 4},
        {"rect", Geometry::Rect, 4, 5},
        {"line", Geometry::Line, 5, 5},
        {"poly", Geometry::Poly, 3, 64}};
    Shape s;
    int found = 0;
    // The loop does not stop at the first match, so a shape naming two geometries is counted twice
    // and refused below.
    for (const auto& [key, geometry, least, most] : kKinds) {
        if (!f.Has(key)) continue;
        ++found;
        s.geometry = geometry;
        const json& list = f.At(key);
        if (!list.is_array() || list.size() < least || list.size() > most)
            Fail(where, fmt::format("{} needs {} to {} values", key, least, most));
        for (const json& x : list) {
            if (geometry == Geometry::Poly) {
                if (!x.is_array() || x.size() != 2 || !x[0].is_number() || !x[1].is_number())
                    Fail(where, "poly points must be [x, y]");
                s.poly.push_back({x[0].get<double>(), x[1].get<double>()});
            } else {
                if (!x.is_number()) Fail(where, fmt::format("{} values must be numbers", key));
                s.v.push_back(x.get<double>());
            }
        }
    }
    if (found != 1) Fail(where, "needs exactly one of circle, ring, rect, line, poly");
    s.erase = f.Flag("erase", false);
    if (!s.erase && !ParseColor(f.Text("color"), s.color))
        Fail(where, "color must be like \"#a0b0c0\" or \"#a0b0c080\"");
    return s;
}

// One sample of a layer: shapes in order, each grown by `grow` (erasers shrink).
Rgba Sample(const std::vector<Shape>& shapes, Point p, double grow, const Rgba* tint) {
    Rgba acc{0, 0, 0, 0};
    for (const Shape& s : shapes) {
        const double d = Distance(s, p);
        // An eraser clears what earlier shapes left and does not touch later ones. Shrinking it by
        // `grow` lets the outline run along the inside of a hole: radius 0.1 with grow 0.02 clears
        // only to 0.08.
        if (s.erase && d <= -grow)
            acc = {0, 0, 0, 0};
        else if (!s.erase && d <= grow)
            acc = Over(tint ? *tint : s.color, acc);
    }
    return acc;
}

}  // namespace

bool PaintIcon(const json& recipe, Image& out, std::string& name, std::string& error) {
    try {
        if (!recipe.is_object() || !recipe.contains("name") || !recipe["name"].is_string())
            Fail("icon", "needs a name");
        name = recipe["name"].get<std::string>();
        const std::string where = fmt::format("icon '{}'", name);
        CheckName(name, where);
        const Fields f(recipe, where, {"name", "size", "outline", "outlineColor", "shapes"});
        const double size = f.Number("size", 64, 4, 1024);
        if (size != std::floor(size)) Fail(where, "size must be a whole number of pixels");
        const double outline = f.Number("outline", 0.0, 0.0, 0.25);
        Rgba outlineColor{0, 0, 0, 0.6};
        if (f.Has("outlineColor") && !ParseColor(f.Text("outlineColor"), outlineColor))
            Fail(where, "outlineColor must be like \"#000000a0\"");
        if (!f.Has("shapes") || !f.At("shapes").is_array() || f.At("shapes").empty())
            Fail(where, "shapes must be a non-empty list");
        std::vector<Shape> shapes;
        for (const json& j : f.At("shapes"))
            shapes.push_back(ReadShape(j, fmt::format("{} shape {}", where, shapes.size() + 1)));

        // The recipe checks are finished here, so a refused recipe leaves `out` as it was.
        const int n = static_cast<int>(size);
        constexpr int kSub = 4;  // 4x4 samples a pixel smooth the edges
        out.Resize(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                double r = 0, g = 0, b = 0, a = 0;
                for (int k = 0; k < kSub * kSub; ++k) {
                    const Point p{(x + (k % kSub + 0.5) / kSub) / n,
                                  (y + (k / kSub + 0.5) / kSub) / n};
                    Rgba c = Sample(shapes, p, 0.0, nullptr);
                    if (outline > 0.0) c = Over(c, Sample(shapes, p, outline, &outlineColor));
                    // Weighting by alpha keeps transparent samples from darkening the edge. With 8
                    // of 16 samples opaque white, r and a both reach 8, so the pixel becomes white
                    // at alpha 0.5.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
                out.Set(x, y,
                        a > 0 ? Rgba{r / a, g / a, b / a, a / (kSub * kSub)} : Rgba{0, 0, 0, 0});
            }
        }
        return true;
    } catch (const BadRecipe& e) {
        error = e.message;
    }
    return false;
}

}  // namespace hw::assetgen
