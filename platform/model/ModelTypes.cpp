/*
 * Serves the meshes, materials and clips inside a model file as separate assets, and turns a whole
 * model into template JSON. A path is cut at its '#': the front goes through a mutex-guarded cache
 * of parsed models, and the rest picks the part by number or, for clips, by name. Templates are
 * built by walking the node tree, and the mesh and material paths they write are the same '#'
 * paths that the loaders here resolve. Part numbers and object names must therefore agree between
 * the two halves.
 */
#include "platform/model/ModelTypes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/animation/AnimationClip.h"
#include "platform/assets/Asset.h"
#include "platform/datafile/DataFile.h"
#include "platform/loader/AssetCheck.h"
#include "platform/loader/TemplateSource.h"
#include "platform/model/Model.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

// The part name is cut off first, so "chair.glb#3" counts as a model file. Endings match in
// all-lower or all-upper case; a bare ".glb" with nothing before it does not.
bool IsModelFile(const std::string& path) {
    std::string file = path.substr(0, path.find('#'));
    auto ends = [&](const char* ext) {
        const size_t n = std::char_traits<char>::length(ext);
        return file.size() > n && file.compare(file.size() - n, n, ext) == 0;
    };
    return ends(".glb") || ends(".gltf") || ends(".GLB") || ends(".GLTF");
}

// A model is read once for all the parts named from it, and again when its file changes.
std::shared_ptr<const Model> ReadModel(const std::string& fullPath, std::string& error) {
    struct Entry {
        fs::file_time_type time;
        std::uintmax_t size = 0;
        std::shared_ptr<const Model> model;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;
    std::error_code ec;
    // The stamp is taken before the file is read. If the file is written during the read, the
    // older stamp is stored and the next call reads again.
    const auto time = fs::last_write_time(fullPath, ec);
    // Skipped after a failure, since a successful file_size would clear ec and hide that the time
    // is unknown.
    const auto size = ec ? 0 : fs::file_size(fullPath, ec);
    // Held through the load as well, so two threads wanting the same file parse it once; loads of
    // different files also wait for one another here.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(fullPath);
    if (!ec && it != cache.end() && it->second.time == time && it->second.size == size) return it->second.model;
    auto model = Model::LoadFile(fullPath, error);
    // A failed load is not stored, so the next request tries again and reports its own error.
    if (!model) return nullptr;
    if (!ec) cache[fullPath] = {time, size, model};
    return model;
}

// The file and the part named after its '#' ("" when none is).
std::shared_ptr<const Model> Split(const std::string& fullPath, std::string& part, std::string& error) {
    const auto hash = fullPath.find('#');
    part = hash == std::string::npos ? std::string() : fullPath.substr(hash + 1);
    // Without a '#', hash is npos and substr gives the whole path.
    return ReadModel(fullPath.substr(0, hash), error);
}

std::string FileName(const std::string& fullPath) {
    std::string file = fullPath.substr(0, fullPath.find('#'));
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Accepts one to nine plain digits. Nine digits reach at most 999999999, which fits any unsigned
// long, so stoul cannot throw; signs, spaces and an empty part are refused before it. With a count
// of 4, "3" and "003" both give 3, and "4" fails.
bool Index(const std::string& part, size_t count, size_t& out) {
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoul(part);
    return out < count;
}

// Moves a mesh from its node's place into the model's top frame.
std::shared_ptr<Mesh> Placed(const Model& model, int node, const Mesh& source) {
    // Works on a copy, because the source belongs to the cached model and is shared with other
    // users.
    auto mesh = std::make_shared<Mesh>(source);
    // Climbs from the node to its root, applying each local transform in turn; child before parent
    // is what makes the result correct. A vertex at x = 1 in an unturned node with scale 2 and
    // position 3 goes to 5, and a parent at position 10 takes it to 15.
    for (int n = node; n >= 0; n = model.nodes[static_cast<size_t>(n)].parent) {
        const ModelNode& mn = model.nodes[static_cast<size_t>(n)];
        for (Vector3& v : mesh->vertices)
            v = mn.position + mn.rotation * Vector3{v.x * mn.scale.x, v.y * mn.scale.y, v.z * mn.scale.z};
        // Normals are divided by the scale so that they stay square to a stretched surface, and
        // take no position. With scale (2, 1, 1), a normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0)
        // before it is brought back to length one.
        for (Vector3& v : mesh->normals)
            v = (mn.rotation * Vector3{v.x / mn.scale.x, v.y / mn.scale.y, v.z / mn.scale.z}).normalized();
    }
    return mesh;
}

std::shared_ptr<Mesh> LoadMesh(const std::string& fullPath, std::string& error) {
    std::string part;
    auto model = Split(fullPath, part, error);
    if (!model) return nullptr;
    size_t i = 0;
    // A numbered part comes back in its node's own space, because the template's objects carry the
    // node transforms. A bare path, handled below, can have them baked into the vertices instead,
    // so "chair.glb" and "chair.glb#0" may differ.
    if (!part.empty()) {
        if (!Index(part, model->parts.size(), i))
            return error = FileName(fullPath) + ": no mesh part '" + part + "' (it has " +
                           std::to_string(model->parts.size()) + ")",
                   nullptr;
        // This is the cached model's own mesh, not a copy: a change made through it is seen by
        // everyone else holding that part.
        return model->parts[i].mesh;
    }
    if (model->parts.size() != 1)
        return error = FileName(fullPath) + ": has " + std::to_string(model->parts.size()) +
                       " mesh parts; name one (#0) or place the model as a template",
               nullptr;
    // Counts the nodes that show a mesh; user ends as the last one found and has meaning only when
    // users is 1.
    int user = -1, users = 0;
    for (size_t n = 0; n < model->nodes.size(); ++n)
        if (model->nodes[n].mesh >= 0) user = static_cast<int>(n), ++users;
    // With no node, or several, there is no single place to bake in. A skinned mesh is also left
    // alone, since its vertices are posed by its bones.
    if (users != 1 || model->parts[0].mesh->skinned()) return model->parts[0].mesh;
    return Placed(*model, user, *model->parts[0].mesh);
}

std::shared_ptr<Material> LoadMaterial(const std::string& fullPath, std::string& error) {
    std::string part;
    auto model = Split(fullPath, part, error);
    if (!model) return nullptr;
    size_t i = 0;
    if (part.empty() && model->materials.size() == 1) return model->materials[0];
    // An empty part reaches this when the model has no material or several; Index refuses it, so
    // the caller is told the count.
    if (!Index(part, model->materials.size(), i))
        return error = FileName(fullPath) + ": no material '" + part + "' (it has " +
                       std::to_string(model->materials.size()) + ")",
               nullptr;
    return model->materials[i];
}

std::shared_ptr<AnimationClip> LoadClip(const std::string& fullPath, std::string& error) {
    std::string part;
    auto model = Split(fullPath, part, error);
    if (!model) return nullptr;
    if (part.empty() && model->clips.size() == 1) return model->clips[0];
    // Names must match exactly, and the first of any duplicates wins. An empty part with several
    // clips fails too, unless a clip has an empty name, and the message lists the choices.
    for (const auto& c : model->clips)
        if (c->name == part) return c;
    std::string names;
    for (const auto& c : model->clips) names += (names.empty() ? "" : ", ") + c->name;
    return error = FileName(fullPath) + ": no clip '" + part + "'" + (names.empty() ? " (it has none)" : " (it has " + names + ")"),
           nullptr;
}

// Parts smaller across than this (metres) cast no shadow.
constexpr float kSmallPart = 0.08f;

// How much a node and those above it scale what it holds (the largest axis).
float NodeScale(const Model& model, const ModelNode& node) {
    // Multiplying the largest axis at each level gives an upper bound, not the exact scale: (1, 2,
    // 1) under (3, 1, 1) yields 6. The error leans towards keeping a shadow. fabs lets mirrored
    // nodes count by their size.
    float scale = 1;
    for (const ModelNode* n = &node;; n = &model.nodes[static_cast<size_t>(n->parent)]) {
        scale *= std::max({std::fabs(n->scale.x), std::fabs(n->scale.y), std::fabs(n->scale.z)});
        if (n->parent < 0) break;
    }
    return scale;
}

// Returns the component array for one part. The number after '#' indexes the model-wide parts for
// a mesh and the materials for a material, as LoadMesh and LoadMaterial read it.
Json Renderer(const Model& model, const std::string& assetPath, const ModelNode& node, int part) {
    const ModelPart& p = model.parts[static_cast<size_t>(part)];
    Json c = Json::object();
    c["mesh"] = assetPath + "#" + std::to_string(part);
    if (p.material >= 0) c["sharedMaterials"] = Json::array({assetPath + "#" + std::to_string(p.material)});
    // Needs both a skin on the node and a skinned mesh; otherwise the part is drawn as a plain
    // mesh.
    if (node.skin >= 0 && p.mesh->skinned()) {
        c["type"] = "SkinnedMeshRenderer";
        c["rootBone"] = ".";
        Json bones = Json::array();
        // Order matters: the mesh's bone indices count into this list, so joints must not be
        // sorted or dropped.
        for (int j : model.skins[static_cast<size_t>(node.skin)].joints) bones.push_back(model.NodePath(j));
        c["bones"] = std::move(bones);
        return Json::array({c});
    }
    c["type"] = "MeshFilter";
    Json r = {{"type", "MeshRenderer"}};
    // A knob's or a handle's shadow is lost in the shadow map's texels: such small
    // parts only cost a draw there.
    const Vector3 size = p.mesh->boundsMax() - p.mesh->boundsMin();
    // Compares the scaled diagonal of the bounds: 0.03 at scale 2 is 0.06 and casts no shadow,
    // while at scale 3 it is 0.09 and does. Skinned parts have returned above and skip this test.
    if (size.magnitude() * NodeScale(model, node) < kSmallPart) r["castShadows"] = false;
    // For an unskinned part the material belongs to the MeshRenderer, so it is moved off the
    // MeshFilter.
    if (c.contains("sharedMaterials")) {
        r["sharedMaterials"] = c["sharedMaterials"];
        c.erase("sharedMaterials");
    }
    return Json::array({c, r});
}

// Builds the object for a node and, by recursion, its subtree. Names and nesting must stay in step
// with Model::NodePath, whose paths the bones use to find these objects.
Json NodeObject(const Model& model, const std::string& assetPath, int index) {
    const ModelNode& n = model.nodes[static_cast<size_t>(index)];
    Json o = {{"name", n.name}};
    o["transform"] = {{"position", {n.position.x, n.position.y, n.position.z}},
                      {"rotation", {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w}},
                      {"scale", {n.scale.x, n.scale.y, n.scale.z}}};
    Json children = Json::array();
    if (n.mesh >= 0) {
        const ModelMesh& mesh = model.meshes[static_cast<size_t>(n.mesh)];
        for (size_t k = 0; k < mesh.parts.size(); ++k) {
            Json components = Renderer(model, assetPath, n, mesh.parts[k]);
            // An object holds the components of one part, so further parts become children without
            // a transform of their own. A node "seat" with three parts gives "seat", "seat (part
            // 2)" and "seat (part 3)".
            if (k == 0) {
                o["components"] = std::move(components);
            } else {
                children.push_back({{"name", n.name + " (part " + std::to_string(k + 1) + ")"},
                                    {"components", std::move(components)}});
            }
        }
    }
    for (int c : n.children) children.push_back(NodeObject(model, assetPath, c));
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

// Reads from fullPath but writes assetPath into the JSON, so the references inside the template
// are asset paths. On failure json is left untouched and error is set.
bool ModelTemplate(const std::string& assetPath, const std::string& fullPath, std::string& json,
                   std::string& error) {
    if (fullPath.find('#') != std::string::npos) return error = "a template is a whole model file", false;
    auto model = ReadModel(fullPath, error);
    if (!model) return false;
    Json top;
    if (model->RootIsTop()) {
        top = NodeObject(*model, assetPath, model->roots[0]);
        top.erase("transform");  // the scene entry places the model
    } else {
        // The roots keep their transforms here, under an extra object named after the file.
        top = {{"name", model->name}, {"children", Json::array()}};
        for (int r : model->roots) top["children"].push_back(NodeObject(*model, assetPath, r));
    }
    json = top.dump();
    return true;
}

}  // namespace

// Mesh, Material and AnimationClip paths are split by file ending: model files go to the part
// loaders above, others to the type's own LoadFile. The Model loader calls Model::LoadFile
// directly, so its result is separate from the models cached by ReadModel.
void RegisterModelTypes() {
    AssetDatabase::RegisterLoader<Model>(
        [](const std::string& path, std::string& error) { return Model::LoadFile(path, error); });
    AssetDatabase::RegisterLoader<Mesh>([](const std::string& path, std::string& error) {
        return IsModelFile(path) ? LoadMesh(path, error) : Mesh::LoadFile(path, error);
    });
    AssetDatabase::RegisterLoader<Material>([](const std::string& path, std::string& error) {
        return IsModelFile(path) ? LoadMaterial(path, error) : Material::LoadFile(path, error);
    });
    AssetDatabase::RegisterLoader<AnimationClip>([](const std::string& path, std::string& error) {
        return IsModelFile(path) ? LoadClip(path, error) : AnimationClip::LoadFile(path, error);
    });
    AddTemplateSource(".glb", &ModelTemplate);
    AddTemplateSource(".gltf", &ModelTemplate);
    CheckAssetsOnLoad<Mesh>();
    CheckAssetsOnLoad<Model>();
}

}  // namespace hw
