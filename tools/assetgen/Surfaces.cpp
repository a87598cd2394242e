/*
 * Paints a square texture by evaluating a colour function at the centre of each pixel.
 * PaintSurface checks name and kind, Read fills a Surface with the recipe's colours, seed and
 * numbers, and the painter for that kind returns a closure from u, v to a colour. Closures copy
 * the Surface, so its values must be set before the painter is called. Randomness comes from the
 * seed with cell or lattice positions, so pixels do not depend on the order in which they are
 * painted.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "Noise.h"
#include "Painters.h"
#include "RecipeFields.h"

namespace hw::assetgen {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Floor rather than truncation keeps the result in 0..1 for negative input too: -0.25 gives 0.75.
double Frac(double x) {
    return x - std::floor(x);
}
double Unit01(double signedValue) {
    return 0.5 + 0.5 * signedValue;
}
// Gives a plank, tile or brick its own seed, so its pixels all draw the same first random number.
// Different factors for i and j keep cells (1, 2) and (2, 1) apart.
std::uint64_t CellSeed(std::uint64_t seed, std::int64_t i, std::int64_t j) {
    return seed ^ (static_cast<std::uint64_t>(i) * 0x9E3779B1ull +
                   static_cast<std::uint64_t>(j) * 0x85EBCA77ull);
}

// The numbers change meaning with the kind. `count` is planks, tiles per side, stripes or brick
// rows; `count2` is motifs or brick columns; `amount` is grout width, horizon height or mortar
// width; `flag` selects the checker pattern.
struct Surface {
    std::vector<Rgba> c;
    std::uint64_t seed = 0;
    int count = 1, count2 = 1;
    double amount = 0.0;
    bool flag = false;
};

using Painter = std::function<Rgba(double u, double v)>;

Painter Wood(const Surface& s, int grain) {
    return [s, grain](double u, double v) {
        const double pv = v * s.count;
        const auto plank = static_cast<std::int64_t>(std::floor(pv));
        const double fv = Frac(pv);
        // Slides the warp sideways by a different amount for each plank, so neighbours do not show
        // the same grain.
        const double shift = 0.37 * static_cast<double>(plank);
        const double warp = PeriodicFbm(Frac(u + shift), v, 3, 3 * s.count, 3, s.seed);
        // grain * count is whole, so the rings close up from bottom to top. Cubing turns a middle
        // value of 0.5 into 0.125, which leaves the second colour as narrow lines.
        const double rings =
            std::pow(Unit01(std::sin(kTwoPi * (grain * s.count * v + 1.5 * warp))), 3.0);
        // Far more cells down than across stretch the noise into long fibres along the plank.
        const double fibre = Unit01(PeriodicFbm(u, v, 4, 96 * s.count, 2, s.seed + 1));
        Rgba col = Mix(s.c[0], s.c[1], 0.55 * rings + 0.3 * fibre);
        col = Shade(col, 0.9 + 0.2 * Rng(CellSeed(s.seed, plank, 0)).Unit());
        // Darkens the outer 1.5% on both long sides of a plank. With 4 planks on 256 pixels that
        // is about one pixel a side, two at a joint; a single plank gets no joint.
        if (s.count > 1 && (fv < 0.015 || fv > 0.985)) col = Shade(s.c[1], 0.55);
        return col;
    };
}

Painter Tiles(const Surface& s) {
    return [s](double u, double v) {
        // Grout width is a fraction of a tile. Half lies on each side, so two neighbours, or the
        // two opposite image edges, together make one full joint.
        const double half = s.amount / 2.0;
        const double fu = Frac(u * s.count), fv = Frac(v * s.count);
        const auto i = static_cast<std::int64_t>(u * s.count),
                   j = static_cast<std::int64_t>(v * s.count);
        const double speck = PeriodicFbm(u, v, 4 * s.count, 4 * s.count, 3, s.seed);
        if (fu < half || fu > 1.0 - half || fv < half || fv > 1.0 - half)
            return Shade(s.c[2], 0.95 + 0.08 * speck);
        Rgba col = s.flag ? ((i + j) % 2 ? s.c[1] : s.c[0])
                          : Mix(s.c[0], s.c[1], Rng(CellSeed(s.seed, i, j)).Unit());
        const double edge = std::min({fu - half, 1.0 - half - fu, fv - half, 1.0 - half - fv});
        // Brightness climbs from 0.85 beside the grout to 1 at 0.04 of a tile inward; halfway, at
        // 0.02, it is 0.925.
        const double bevel = edge < 0.04 ? 0.85 + 0.15 * edge / 0.04 : 1.0;
        return Shade(col, bevel * (1.0 + 0.05 * speck));
    };
}

Painter Wallpaper(const Surface& s) {
    return [s](double u, double v) {
        const double x = Frac(u * s.count);
        // A stripe is centred in its period. The weight is 0 at 0.12 from the centre and reaches 1
        // about 0.017 further in, which softens the edge.
        const double band = std::clamp((0.12 - std::abs(x - 0.5)) * 60.0, 0.0, 1.0);
        Rgba col = Mix(s.c[0], s.c[1], band);
        if (s.count2 > 0) {
            const double mx = Frac(u * s.count2) - 0.5, my = Frac(v * s.count2) - 0.5;
            const double diamond = std::abs(mx) + std::abs(my);
            col = Mix(col, s.c[2], std::clamp((0.1 - diamond) * 80.0, 0.0, 1.0));
            // The half-cell offset puts small dots on the corners of the motif cells, midway
            // between the diamonds.
            const double cx = Frac(u * s.count2 + 0.5) - 0.5, cy = Frac(v * s.count2 + 0.5) - 0.5;
            col = Mix(col, s.c[2], 0.6 * std::clamp((0.03 - std::hypot(cx, cy)) * 150.0, 0.0, 1.0));
        }
        return Shade(col, 1.0 + 0.03 * PeriodicFbm(u, v, 16, 16, 3, s.seed));
    };
}

Painter Water(const Surface& s) {
    return [s](double u, double v) {
        const double n = PeriodicFbm(u, v, 4, 4, 4, s.seed);
        // The factors of u and v must stay whole numbers, or the waves would not meet at the image
        // edges. The noise added to the phase repeats as well.
        const double w = std::sin(kTwoPi * (3 * u + 2 * v + 0.3 * n)) +
                         std::sin(kTwoPi * (-2 * u + 5 * v)) +
                         0.7 * std::sin(kTwoPi * (5 * u - 3 * v + 0.5 * n));
        // The three waves sum to at most 2.7 in size, so the base stays within 0..1. The sixth
        // power leaves bright lines where w is near 0: |w| = 0.27 already drops to about 0.53.
        const double caustic = std::pow(1.0 - std::abs(w) / 2.7, 6.0);
        return Mix(s.c[0], s.c[1], std::clamp(0.35 * Unit01(n) + 0.65 * caustic, 0.0, 1.0));
    };
}

Painter Sky(const Surface& s) {
    return [s](double u, double v) {
        const double h = s.amount;
        // Above the horizon the first colour blends into the second; below it the third takes over
        // within a quarter of the remaining height. With the horizon at 0.6 it is reached at v =
        // 0.7. The limits on horizon in Read keep both divisors above 0.
        Rgba col = v < h ? Mix(s.c[0], s.c[1], std::pow(v / h, 1.6))
                         : Mix(s.c[1], s.c[2], std::min(1.0, (v - h) / (1.0 - h) * 4.0));
        const double haze = Unit01(PeriodicFbm(u, v, 6, 3, 4, s.seed));
        return Mix(col, s.c[1], 0.08 * haze * (v < h ? v / h : 1.0));
    };
}

Painter Plaster(const Surface& s) {
    return [s](double u, double v) {
        const double mottle = Unit01(PeriodicFbm(u, v, 6, 6, 5, s.seed));
        // A neighbouring seed gives the grain a pattern unrelated to the mottling.
        const double grain = PeriodicFbm(u, v, 64, 64, 2, s.seed + 1);
        return Shade(Mix(s.c[0], s.c[1], 0.5 * mottle), 1.0 + 0.04 * grain);
    };
}

Painter Brick(const Surface& s) {
    return [s](double u, double v) {
        const auto row = static_cast<std::int64_t>(v * s.count);
        const double x = u * s.count2 + (row % 2 ? 0.5 : 0.0);
        // The modulo joins the two halves of a brick cut by the image edge. With 4 columns, an odd
        // row ends in cell 4, which becomes 0, the cell at its left edge.
        const auto brick = static_cast<std::int64_t>(std::floor(x)) % s.count2;
        const double fx = Frac(x), fy = Frac(v * s.count);
        // Converts mortar from a fraction of the image to fractions of a brick: 0.012 with 4
        // columns and 8 rows gives 0.048 and 0.096.
        const double mu = s.amount * s.count2, mv = s.amount * s.count;  // same thickness both ways
        const double grain = PeriodicFbm(u, v, 32, 32, 3, s.seed);
        if (fx < mu / 2 || fx > 1 - mu / 2 || fy < mv / 2 || fy > 1 - mv / 2)
            return Shade(s.c[2], 1.0 + 0.08 * grain);
        const Rgba col = Mix(s.c[0], s.c[1], Rng(CellSeed(s.seed, brick, row)).Unit());
        return Shade(col, 1.0 + 0.12 * grain + 0.06 * PeriodicFbm(u, v, 4, 4, 2, s.seed + 3));
    };
}

Painter Grass(const Surface& s) {
    return [s](double u, double v) {
        const Rgba col = Mix(s.c[0], s.c[1], Unit01(PeriodicFbm(u, v, 8, 8, 4, s.seed)));
        // 96 cells across but 12 down make streaks taller than they are wide.
        const double blades = Unit01(PeriodicFbm(u, v, 96, 12, 2, s.seed + 1));
        return Shade(col, 0.75 + 0.5 * blades);
    };
}

Painter Asphalt(const Surface& s) {
    return [s](double u, double v) {
        const double patches = PeriodicFbm(u, v, 4, 4, 4, s.seed);
        const double fine = PeriodicNoise(u, v, 128, 128, s.seed + 1);
        const Rgba col = Shade(s.c[0], 1.0 + 0.1 * patches + 0.12 * fine);
        // Peaks of the fine noise become specks of the second colour.
        return fine > 0.7 ? Mix(col, s.c[1], 0.7) : col;
    };
}

Painter Read(const json& recipe, const std::string& kind, const std::string& where, Surface& s) {
    // Also sets the seed, from the texture's name and the optional number, so renaming a texture
    // changes its pattern.
    auto colours = [&](const Fields& f, std::size_t n) {
        if (!f.Has("colors") || !f.At("colors").is_array() || f.At("colors").size() != n)
            Fail(where, fmt::format("colors must list {} colours for a {} texture", n, kind));
        for (const json& c : f.At("colors")) {
            Rgba rgba;
            if (!c.is_string() || !ParseColor(c.get<std::string>(), rgba))
                Fail(where, fmt::format("'{}' is not a colour like \"#a0b0c0\"", c.dump()));
            s.c.push_back(rgba);
        }
        s.seed = HashName(where) ^ static_cast<std::uint64_t>(f.Number("seed", 0, 0, 1e9));
    };
    auto whole = [&](const Fields& f, const char* key, int fallback, int lo, int hi) {
        const double x = f.Number(key, fallback, lo, hi);
        if (x != std::floor(x)) Fail(where, fmt::format("{} must be a whole number", key));
        return static_cast<int>(x);
    };
    // Each kind builds its own Fields list, so a field that belongs to another kind is refused.
    if (kind == "wood") {
        const Fields f(recipe, where,
                       {"name", "kind", "size", "colors", "seed", "planks", "grain"});
        colours(f, 2);
        s.count = whole(f, "planks", 1, 1, 64);
        return Wood(s, whole(f, "grain", 8, 1, 64));
    }
    if (kind == "tiles") {
        const Fields f(recipe, where,
                       {"name", "kind", "size", "colors", "seed", "count", "grout", "checker"});
        colours(f, 3);
        s.count = whole(f, "count", 4, 1, 64);
        s.amount = f.Number("grout", 0.04, 0.0, 0.5);
        s.flag = f.Flag("checker", false);
        return Tiles(s);
    }
    if (kind == "wallpaper") {
        const Fields f(recipe, where,
                       {"name", "kind", "size", "colors", "seed", "stripes", "motifs"});
        colours(f, 3);
        s.count = whole(f, "stripes", 8, 1, 128);
        s.count2 = whole(f, "motifs", 0, 0, 128);
        return Wallpaper(s);
    }
    if (kind == "sky") {
        const Fields f(recipe, where, {"name", "kind", "size", "colors", "seed", "horizon"});
        colours(f, 3);
        s.amount = f.Number("horizon", 0.6, 0.05, 0.95);
        return Sky(s);
    }
    if (kind == "brick") {
        const Fields f(recipe, where,
                       {"name", "kind", "size", "colors", "seed", "rows", "columns", "mortar"});
        colours(f, 3);
        s.count = whole(f, "rows", 8, 2, 64);
        // Odd rows are shifted by half a brick. With 5 rows, rows 4 and 0 would meet at the wrap
        // with neither shifted.
        if (s.count % 2) Fail(where, "rows must be even, or the offset rows do not tile");
        s.count2 = whole(f, "columns", 4, 1, 64);
        s.amount = f.Number("mortar", 0.012, 0.0, 0.1);
        return Brick(s);
    }
    static const std::pair<const char*, Painter (*)(const Surface&)> kPlain[] = {
        {"water", Water}, {"plaster", Plaster}, {"grass", Grass}, {"asphalt", Asphalt}};
    for (const auto& [n, painter] : kPlain) {
        if (kind != n) continue;
        const Fields f(recipe, where, {"name", "kind", "size", "colors", "seed"});
        colours(f, 2);
        return painter(s);
    }
    Fail(where, fmt::format("unknown kind '{}' (wood, tiles, wallpaper, water, sky, plaster, "
                            "brick, grass, asphalt)",
                            kind));
}

}  // namespace

bool PaintSurface(const json& recipe, Image& out, std::string& name, std::string& error) {
    try {
        if (!recipe.is_object() || !recipe.contains("name") || !recipe["name"].is_string())
            Fail("texture", "needs a name");
        name = recipe["name"].get<std::string>();
        const std::string where = fmt::format("texture '{}'", name);
        CheckName(name, where);
        if (!recipe.contains("kind") || !recipe["kind"].is_string())
            Fail(where, "kind must be a string");
        Surface s;
        const Painter paint = Read(recipe, recipe["kind"].get<std::string>(), where, s);
        const json size = recipe.value("size", json(256));
        // Tests the JSON type, so 256.0 is refused although it is whole.
        if (!size.is_number_integer() || size.get<int>() < 4 || size.get<int>() > 4096)
            Fail(where, "size must be a whole number of pixels from 4 to 4096");
        const int n = size.get<int>();
        // Comes after the last check, so a refused recipe leaves `out` untouched.
        out.Resize(n, n);
        // Pixel centres keep u and v strictly between 0 and 1, so cell indices such as v * count
        // stay below the count.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) out.Set(x, y, paint((x + 0.5) / n, (y + 0.5) / n));
        return true;
    } catch (const BadRecipe& e) {
        error = e.message;
    }
    return false;
}

}  // namespace hw::assetgen
