/*
 * Turns the recipe JSON into a ModelBook, checking values as it copies them. Materials are read
 * first, because parts, figures and cats name their materials and store the index found in the
 * book. Each model then goes to the reader for its one kind, and ReadPart calls itself for nested
 * parts. The readers report a bad value through Fail and carry on as if it cannot return;
 * ParseModelBook catches the resulting BadRecipe and turns it into a false result and a message.
 */
#include "ModelRecipe.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "Image.h"
#include "RecipeFields.h"

namespace hw::assetgen {
namespace {

using nlohmann::json;

constexpr double kFar = 100.0;  // metres: no model reaches further from its origin

// Reads a list of `least` to `most` numbers, each within `lo` to `hi` inclusive. Equal counts ask
// for an exact length and only change the wording of the error.
std::vector<double> Numbers(const Fields& f, const char* key, std::size_t least, std::size_t most,
                            double lo, double hi) {
    const json& v = f.At(key);
    if (!v.is_array() || v.size() < least || v.size() > most)
        Fail(f.Where(), least == most ? fmt::format("{} must list {} numbers", key, least)
                                      : fmt::format("{} must list {} to {} numbers", key, least, most));
    std::vector<double> out;
    for (const json& x : v) {
        // The finite test is needed beside the range: a NaN is neither below `lo` nor above `hi`
        // and would slip through.
        if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < lo ||
            x.get<double>() > hi)
            Fail(f.Where(), fmt::format("{} values must be numbers from {} to {}, got {}", key, lo, hi,
                                        x.dump()));
        out.push_back(x.get<double>());
    }
    return out;
}

glm::vec3 Vec3(const Fields& f, const char* key, glm::vec3 fallback, double lo, double hi) {
    // Only a missing key gives the fallback; a key that is present must hold exactly three good
    // numbers.
    if (!f.Has(key)) return fallback;
    const auto v = Numbers(f, key, 3, 3, lo, hi);
    return {v[0], v[1], v[2]};
}

// A list of corners: [x, y] or [x, y, rounding] (or with z for a path).
template <class V>
std::vector<Corner<V>> Corners(const Fields& f, const char* key, std::size_t least) {
    // The vector type sets how many numbers are coordinates: 2 for an outline, 3 for a path. One
    // more is the rounding, so [0.5, 1, 0.1] in an outline is the point (0.5, 1) with a rounding
    // of 0.1.
    constexpr auto dims = static_cast<std::size_t>(V::length());
    const json& list = f.At(key);
    if (!list.is_array() || list.size() < least || list.size() > 256)
        Fail(f.Where(), fmt::format("{} must list {} to 256 points", key, least));
    std::vector<Corner<V>> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        if (!p.is_array() || p.size() < dims || p.size() > dims + 1)
            Fail(f.Where(), fmt::format("{} point {} must be {} numbers and an optional rounding", key,
                                        i + 1, dims));
        Corner<V> c;
        for (std::size_t k = 0; k < p.size(); ++k) {
            // The limit is on the absolute value, as coordinates may be negative. It also caps the
            // rounding, whose sign is checked below. Points are numbered from 1 in the messages.
            if (!p[k].is_number() || !std::isfinite(p[k].get<double>()) ||
                std::abs(p[k].get<double>()) > kFar)
                Fail(f.Where(), fmt::format("{} point {} has a bad number {}", key, i + 1, p[k].dump()));
            const auto x = p[k].get<float>();
            if (k < dims) c.at[static_cast<int>(k)] = x;
            else if (x < 0) Fail(f.Where(), fmt::format("{} point {} rounding must not be negative", key, i + 1));
            else c.round = x;
        }
        out.push_back(c);
    }
    return out;
}

// An entry's name, read before its other fields so that their errors can name it.
std::string NameOf(const json& j, const std::string& where) {
    // The object test comes first, since the lookups after it make sense only on an object.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        Fail(where, "name must be a string");
    const std::string name = j["name"].get<std::string>();
    CheckName(name, where);
    return name;
}

// Gives the material's place in the book, not in the finished model. The search sees only
// materials already read, and nothing is returned after Fail, so this relies on Fail throwing.
int MaterialOf(const Fields& f, const char* key, const ModelBook& book) {
    const std::string name = f.Text(key);
    for (std::size_t i = 0; i < book.materials.size(); ++i)
        if (book.materials[i].name == name) return static_cast<int>(i);
    Fail(f.Where(), fmt::format("{} '{}' is not in the materials", key, name));
}

// Fills `p` from one part and then its children, depth first. `names` is shared by the whole tree
// of one model, so a nested part may not reuse the name of a part in another branch. Children get
// `where` rather than `here`, so a message names the model and the part itself, not the chain of
// parents.
void ReadPart(const json& j, const std::string& where, const ModelBook& book,
              std::set<std::string>& names, PartRecipe& p) {
    p.name = NameOf(j, where + " part");
    const std::string here = fmt::format("{} part '{}'", where, p.name);
    if (!names.insert(p.name).second) Fail(here, "name is used twice in the model");
    const Fields g(j, here, {"name", "material", "at", "rotate", "scale", "detail", "crease", "box",
                             "round", "turned", "segments", "extruded", "path", "closed", "up",
                             "tube", "sides", "parts", "fit"});
    int kinds = 0;
    // Each key present adds 1. A sum of 0 is still fine here: the part may be a mere group, which
    // is settled at the end.
    for (const char* k : {"box", "turned", "extruded", "tube"}) kinds += g.Has(k);
    if (kinds > 1) Fail(here, "needs at most one of box, turned, extruded, tube");
    p.at = Vec3(g, "at", p.at, -kFar, kFar);
    p.rotate = Vec3(g, "rotate", p.rotate, -360, 360);
    // The lower bound keeps every factor above zero, so a part can be neither mirrored nor
    // flattened.
    p.scale = Vec3(g, "scale", p.scale, 0.001, 100);
    p.detail = static_cast<float>(g.Number("detail", p.detail, 3, 45));
    p.crease = static_cast<float>(g.Number("crease", p.crease, 0, 180));
    if (g.Has("box")) {
        p.solid = Solid::Box;
        const auto s = Numbers(g, "box", 3, 3, 0.001, kFar);
        p.size = {s[0], s[1], s[2]};
        p.round = static_cast<float>(g.Number("round", 0, 0, kFar));
        p.fit = g.Flag("fit", false);
    } else if (g.Has("turned")) {
        p.solid = Solid::Turned;
        p.outline = Corners<glm::vec2>(g, "turned", 2);
        // In a turned profile x is the distance from the axis, so zero is allowed, as at a pole.
        for (const auto& c : p.outline)
            if (c.at.x < 0) Fail(here, "turned radii must not be negative");
        p.segments = static_cast<int>(g.Number("segments", p.segments, 3, 256));
    } else if (g.Has("extruded") || g.Has("tube")) {
        p.solid = g.Has("tube") ? Solid::Tube : Solid::Extruded;
        if (p.solid == Solid::Tube) {
            p.radius = static_cast<float>(g.Required("tube", 0, kFar, true));
            p.sides = static_cast<int>(g.Number("sides", p.sides, 3, 64));
        } else {
            p.outline = Corners<glm::vec2>(g, "extruded", 3);
        }
        if (!g.Has("path")) Fail(here, "path is missing");
        p.path = Corners<glm::vec3>(g, "path", 2);
        p.closed = g.Flag("closed", false);
        // Two points joined in a loop would only run out and back along the same line.
        if (p.closed && p.path.size() < 3) Fail(here, "a closed path needs 3 points or more");
        p.up = Vec3(g, "up", p.up, -1, 1);
        // Need not be of unit length, but must not be close to zero: (0, 0, 0.4) is refused, while
        // (1, 1, 0) passes with a length of about 1.41.
        if (glm::length(p.up) < 0.5f) Fail(here, "up must be a direction");
    }
    // A solid must have a material and a group must not, so `material` stays -1 exactly when
    // `solid` is None.
    if (p.solid != Solid::None) p.material = MaterialOf(g, "material", book);
    else if (g.Has("material")) Fail(here, "material needs a solid (box, turned, extruded or tube)");
    if (g.Has("parts")) {
        const json& list = g.At("parts");
        if (!list.is_array()) Fail(here, "parts must be a list");
        // The child is created in place and filled before the next one is added, so the reference
        // stays good while the recursion runs; deeper calls grow only the child's own list.
        for (const json& child : list) ReadPart(child, where, book, names, p.parts.emplace_back());
    }
    if (p.solid == Solid::None && p.parts.empty()) Fail(here, "needs a solid or parts");
}

// Height and the materials are required; build, hair, dress and glasses have defaults. The hair
// style here and the hair material in the outfit are separate settings.
void ReadFigure(const json& j, const std::string& where, const ModelBook& book, FigureRecipe& fig) {
    const Fields f(j, where + " figure",
                   {"height", "build", "hair", "dress", "glasses", "materials"});
    fig.height = static_cast<float>(f.Required("height", 0.5, 3));
    fig.build = static_cast<float>(f.Number("build", 1.0, 0.6, 1.6));
    if (f.Has("hair")) {
        const std::string hair = f.Text("hair");
        if (hair == "short") fig.hair = FigureRecipe::Hair::Short;
        else if (hair == "bun") fig.hair = FigureRecipe::Hair::Bun;
        else if (hair == "long") fig.hair = FigureRecipe::Hair::Long;
        else Fail(f.Where(), fmt::format("hair must be short, bun or long, got '{}'", hair));
    }
    fig.dress = f.Flag("dress", false);
    fig.glasses = f.Flag("glasses", false);
    if (!f.Has("materials")) Fail(f.Where(), "materials is missing");
    const Fields m(f.At("materials"), where + " figure materials",
                   {"skin", "hair", "top", "bottom", "shoes", "eyes", "apron"});
    Outfit& o = fig.outfit;
    // Pairs each key with the member it fills. These six roles must all be given, even the hair of
    // a figure that sets no style.
    for (auto [key, slot] : {std::pair{"skin", &o.skin}, {"hair", &o.hair}, {"top", &o.top},
                             {"bottom", &o.bottom}, {"shoes", &o.shoes}, {"eyes", &o.eyes}})
        *slot = MaterialOf(m, key, book);
    // Left at -1 when absent, which is how an outfit without an apron is told apart.
    if (m.Has("apron")) o.apron = MaterialOf(m, "apron", book);
}

void ReadCat(const json& j, const std::string& where, const ModelBook& book, CatRecipe& cat) {
    const Fields f(j, where + " cat", {"size", "materials"});
    cat.size = static_cast<float>(f.Number("size", 1.0, 0.5, 2.0));
    if (!f.Has("materials")) Fail(f.Where(), "materials is missing");
    const Fields m(f.At("materials"), where + " cat materials", {"fur", "belly", "pads", "eyes", "nose"});
    // All five materials are required; a cat has no optional role.
    for (auto [key, slot] : {std::pair{"fur", &cat.fur}, {"belly", &cat.belly}, {"pads", &cat.pads},
                             {"eyes", &cat.eyes}, {"nose", &cat.nose}})
        *slot = MaterialOf(m, key, book);
}

// sRGB as written in recipes to the linear factors glTF stores.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

void ReadMaterial(const json& j, std::size_t index, ModelBook& book) {
    Material m;
    m.name = NameOf(j, fmt::format("material {}", index + 1));
    const Fields g(j, fmt::format("material '{}'", m.name), {"name", "color", "metallic", "roughness", "glow"});
    // Names must be unique because MaterialOf and Model::MaterialIndex both look materials up by
    // name and take the first match.
    for (const Material& other : book.materials)
        if (other.name == m.name) Fail(g.Where(), "is defined twice");
    Rgba c;
    if (!ParseColor(g.Text("color"), c))
        Fail(g.Where(), fmt::format("color '{}' is not a colour like \"#a0b0c0\"", g.Text("color")));
    // Alpha is coverage, not light, so it is copied without the curve.
    m.color = {Linear(c.r), Linear(c.g), Linear(c.b), c.a};
    m.metallic = g.Number("metallic", 0.0, 0, 1);
    m.roughness = g.Number("roughness", 0.8, 0, 1);
    // Without a glow the material keeps its default of black and emits nothing.
    if (g.Has("glow")) {
        Rgba glow;
        if (!ParseColor(g.Text("glow"), glow))
            Fail(g.Where(), fmt::format("glow '{}' is not a colour like \"#a0b0c0\"", g.Text("glow")));
        m.glow = {Linear(glow.r), Linear(glow.g), Linear(glow.b)};
    }
    book.materials.push_back(m);
}

}  // namespace

// Reads in one pass and stops at the first bad value. `book` then still holds the materials and
// models read before it, so a caller should not use it after a false result.
bool ParseModelBook(const json& doc, ModelBook& book, std::string& error) {
    try {
        const Fields top(doc, "", {"materials", "models"});
        if (!top.Has("materials") || !top.At("materials").is_array())
            Fail("", "materials must be a list");
        if (!top.Has("models") || !top.At("models").is_array()) Fail("", "models must be a list");
        const json& materials = top.At("materials");
        for (std::size_t i = 0; i < materials.size(); ++i) ReadMaterial(materials[i], i, book);
        std::set<std::string> seen;
        for (const json& j : top.At("models")) {
            ModelRecipe m;
            // Every earlier model has been pushed by now, so the size plus one is this model's
            // position counted from 1.
            m.name = NameOf(j, fmt::format("model {}", book.models.size() + 1));
            const std::string where = fmt::format("model '{}'", m.name);
            if (!seen.insert(m.name).second) Fail(where, "is defined twice");
            const Fields g(j, where, {"name", "for", "note", "parts", "figure", "cat"});
            // Read and dropped: these two texts have no place in ModelRecipe.
            if (g.Has("for")) g.Text("for");
            if (g.Has("note")) g.Text("note");
            // The three flags add up as 0 or 1 each, so this refuses both a model with no body and
            // one with two.
            if (g.Has("parts") + g.Has("figure") + g.Has("cat") != 1)
                Fail(where, "needs exactly one of parts, figure, cat");
            // Fresh for each model, so two models may each have a part of the same name.
            std::set<std::string> names;
            if (g.Has("parts")) {
                if (!g.At("parts").is_array() || g.At("parts").empty())
                    Fail(where, "parts must be a list of parts");
                for (const json& p : g.At("parts")) ReadPart(p, where, book, names, m.parts.emplace_back());
            } else if (g.Has("figure")) {
                m.kind = ModelRecipe::Kind::Figure;
                ReadFigure(g.At("figure"), where, book, m.figure);
            } else {
                m.kind = ModelRecipe::Kind::Cat;
                ReadCat(g.At("cat"), where, book, m.cat);
            }
            book.models.push_back(std::move(m));
        }
        return true;
    } catch (const BadRecipe& bad) {
        error = bad.message;
        return false;
    }
}

}  // namespace hw::assetgen
