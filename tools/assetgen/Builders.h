#pragma once
// Models built from their recipes: parts as a node tree of rigid meshes, the
// figure and the cat as skinned meshes with their clips.
#include "Model.h"
#include "ModelRecipe.h"

namespace hw::assetgen {

Model BuildModel(const ModelRecipe& recipe, const ModelBook& book);

Model BuildParts(const ModelRecipe& recipe, const ModelBook& book);
Model BuildFigure(const ModelRecipe& recipe, const ModelBook& book);
Model BuildCat(const ModelRecipe& recipe, const ModelBook& book);

// Sorts body pieces into one primitive per material, in the order first met.
class Wardrobe {
public:
    Wardrobe(Model& model, const ModelBook& book) : model_(model), book_(book) {}
    void Add(int material, const Mesh& mesh);
    std::vector<Primitive> Take() { return std::move(pieces_); }

private:
    Model& model_;
    const ModelBook& book_;
    std::vector<Primitive> pieces_;
};

// `mesh` scaled, then turned, then moved.
Mesh Placed(Mesh mesh, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 rotate = glm::vec3(0.0f));

}  // namespace hw::assetgen
