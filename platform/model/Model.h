#pragma once
// A model read from a glTF 2.0 file (.gltf with its buffers and images beside
// it, or one .glb): its node tree, its meshes (one Mesh per primitive) with
// their materials and textures, its skins and its animation clips. glTF's frame
// is the game's with X mirrored; everything read is mirrored back, so a model's
// left is the game's left.
//
// Every index and count the file gives is checked before it is used; a file
// with any fault gives no model and one message naming the file, what is wrong
// and where ("chair.glb: accessor 4 (mesh 'seat' NORMAL): 24 elements of 12
// bytes from byte 64 run past the 200 bytes of buffer view 1").
//
// As assets (see ModelTypes.h) a model's parts are named after a '#':
//   models/chair.glb        the model's one mesh, material or template
//   models/chair.glb#3      mesh part 3 (Mesh) or material 3 (Material)
//   models/granny.glb#walk  the clip named "walk" (AnimationClip)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hw {

struct ModelNode {
    std::string name;  // unique among its siblings
    int parent = -1;
    std::vector<int> children;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    int mesh = -1;  // into Model::meshes
    int skin = -1;  // into Model::skins
};

// One primitive: a Mesh and the material it is drawn with (-1: none).
struct ModelPart {
    std::shared_ptr<Mesh> mesh;
    int material = -1;
};

struct ModelMesh {
    std::string name;
    std::vector<int> parts;  // into Model::parts
};

struct ModelSkin {
    std::vector<int> joints;  // nodes, in the order of the meshes' bone indices
};

class Model {
public:
    static constexpr const char* kAssetKind = "Model";

    // The largest file read, and the most of any one thing in it.
    static constexpr size_t kMaxFileBytes = 256u << 20;
    static constexpr size_t kMaxElements = 1u << 24;

    static std::shared_ptr<Model> LoadFile(const std::string& fullPath, std::string& error);
    // `label` names the file in messages; a .gltf's buffers and images are
    // looked for in `baseDir` ("" refuses them).
    static std::shared_ptr<Model> FromMemory(const std::vector<std::uint8_t>& bytes,
                                             const std::string& label, const std::string& baseDir,
                                             std::string& error);

    std::string name;  // the file's name without its extension
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // the scene's top nodes
    std::vector<ModelMesh> meshes;
    std::vector<ModelPart> parts;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<ModelSkin> skins;
    // Curves name nodes by their path from the model's top object.
    std::vector<std::shared_ptr<AnimationClip>> clips;

    // Whether the top object is the lone root node (one that stands at the
    // origin unturned); else it is an object named after the file, holding the roots.
    bool RootIsTop() const;

    // The path of a node from the model's top object ("" for the top itself).
    std::string NodePath(int node) const;
    const AnimationClip* FindClip(const std::string& clipName) const;
};

}  // namespace hw
