/*
 * Builds the Model for a recipe, handing figures and cats to their own builders. For parts it
 * walks the recipe tree and gives each part a node, plus a mesh if it has a solid, leaving
 * placement to the node. Wardrobe::Add and Placed instead work on mesh data itself, merging pieces
 * by material and moving their vertices.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "Builders.h"
#include "Shapes.h"

namespace hw::assetgen {
namespace {

Mesh SolidOf(const PartRecipe& p) {
    switch (p.solid) {
        case Solid::Box: return RoundedBox(p.size, p.round, p.detail, p.fit);
        // A turned profile is an open line, so its two ends stay sharp; an extruded outline below
        // is rounded as a closed loop.
        case Solid::Turned: return Turned(RoundCorners(p.outline, false, p.detail), p.segments, p.crease);
        case Solid::Extruded:
            return Extruded(RoundCorners(p.outline, true, p.detail),
                            RoundCorners(p.path, p.closed, p.detail), p.closed, p.up, p.crease);
        case Solid::Tube:
            // The fixed 90 replaces the part's own crease, and `detail` affects only the path;
            // `sides` sets the cross-section.
            return Extruded(Circle(p.radius, p.sides), RoundCorners(p.path, p.closed, p.detail),
                            p.closed, p.up, 90.0f);
        case Solid::None: break;
    }
    return {};
}

void AddPart(Model& model, const ModelBook& book, const PartRecipe& p, int parent) {
    Node node;
    node.name = p.name;
    node.translation = p.at;
    node.rotation = Euler(p.rotate);
    node.scale = p.scale;
    if (p.solid != Solid::None) {
        MeshGroup group;
        group.name = p.name;
        group.primitives.push_back(
            {SolidOf(p), model.MaterialIndex(book.materials[static_cast<std::size_t>(p.material)])});
        model.meshes.push_back(std::move(group));
        node.mesh = static_cast<int>(model.meshes.size()) - 1;
    }
    const int index = model.AddNode(std::move(node), parent);
    // The node goes in before its children, which need its index as parent.
    for (const PartRecipe& child : p.parts) AddPart(model, book, child, index);
}

}  // namespace

Model BuildParts(const ModelRecipe& recipe, const ModelBook& book) {
    Model model = Model::Named(recipe.name);
    for (const PartRecipe& p : recipe.parts) AddPart(model, book, p, 0);
    return model;
}

Model BuildModel(const ModelRecipe& recipe, const ModelBook& book) {
    switch (recipe.kind) {
        case ModelRecipe::Kind::Figure: return BuildFigure(recipe, book);
        case ModelRecipe::Kind::Cat: return BuildCat(recipe, book);
        case ModelRecipe::Kind::Parts: break;
    }
    return BuildParts(recipe, book);
}

// Keeps one primitive per material: a second mesh of the same material is appended to the first
// one's.
void Wardrobe::Add(int material, const Mesh& mesh) {
    const int index = model_.MaterialIndex(book_.materials[static_cast<std::size_t>(material)]);
    for (Primitive& p : pieces_)
        if (p.material == index) return p.mesh.Append(mesh);
    pieces_.push_back({mesh, index});
}

Mesh Placed(Mesh mesh, glm::vec3 at, glm::vec3 scale, glm::vec3 rotate) {
    // Read right to left: scale, then rotate, then move, so `at` is neither scaled nor turned.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(Euler(rotate)) *
                        glm::scale(glm::mat4(1.0f), scale);
    mesh.Transform(m);
    return mesh;
}

}  // namespace hw::assetgen
