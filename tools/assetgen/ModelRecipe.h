#pragma once
// Model recipes: what the model generator reads from models.json.
//
// A model is a tree of parts, each one solid (a box, a turned profile, an
// extruded outline or a tube) with one material and an offset from its
// parent, or a rigged figure or cat built from a few body measures.
// ParseModelBook checks every value and names the model and the field of the
// first bad one; it never throws.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Model.h"
#include "Profile.h"

namespace hw::assetgen {

enum class Solid { None, Box, Turned, Extruded, Tube };

struct PartRecipe {
    std::string name;
    Solid solid = Solid::None;  // None: a group of parts only
    int material = -1;          // into ModelBook::materials
    glm::vec3 at{0.0f}, rotate{0.0f}, scale{1.0f};
    float detail = 30.0f;  // degrees a step of every rounding
    float crease = 35.0f;  // degrees between faces above which shading breaks
    // box
    glm::vec3 size{0.0f};
    float round = 0.0f;
    bool fit = false;  // the front and back carry a whole picture
    // turned (radius, height) or extruded outline
    std::vector<Corner<glm::vec2>> outline;
    int segments = 32;
    // extruded and tube
    std::vector<Corner<glm::vec3>> path;
    bool closed = false;
    glm::vec3 up{0, 0, 1};
    float radius = 0.0f;
    int sides = 12;
    std::vector<PartRecipe> parts;
};

// The materials a figure's body is dressed in, by role.
struct Outfit {
    int skin = -1, hair = -1, top = -1, bottom = -1, shoes = -1, eyes = -1, apron = -1;
};

struct FigureRecipe {
    float height = 1.8f;  // top of the head
    float build = 1.0f;   // width of shoulders, hips and limbs
    enum class Hair { Short, Bun, Long } hair = Hair::Short;
    bool dress = false;    // a skirt to the calves instead of trousers
    bool glasses = false;
    Outfit outfit;
};

struct CatRecipe {
    float size = 1.0f;
    int fur = -1, pads = -1, eyes = -1, nose = -1, belly = -1;
};

struct ModelRecipe {
    enum class Kind { Parts, Figure, Cat } kind = Kind::Parts;
    std::string name;
    std::vector<PartRecipe> parts;
    FigureRecipe figure;
    CatRecipe cat;
};

struct ModelBook {
    std::vector<Material> materials;
    std::vector<ModelRecipe> models;
};

// Fills `book` from the recipe document. On the first bad value returns false
// and sets `error` to a message naming the model, the part and the field.
bool ParseModelBook(const nlohmann::json& doc, ModelBook& book, std::string& error);

}  // namespace hw::assetgen
