#pragma once
// Draws a skinned mesh moved by its bones: objects found by path from
// `rootBone` (the renderer's own parent when unset), one per bind pose of the
// mesh, in order. A bone that is missing leaves its vertices where the bind
// pose put them. Materials as on any renderer (the first is drawn).

#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/objects/Ref.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace hw {

class Transform;

class SkinnedMeshRenderer : public Renderer {
public:
    using Super = Renderer;
    static void Bind(TypeBuilder<SkinnedMeshRenderer>& b);

    const Mesh* mesh() const { return mesh_.Get(); }
    const AssetRef<Mesh>& meshRef() const { return mesh_; }
    void SetMesh(AssetRef<Mesh> m) { mesh_ = std::move(m); }

    // The bones' transforms, in the mesh's order; null where one is missing.
    void FindBones(std::vector<Transform*>& out) const;

    Ref<SceneObject> rootBone;
    std::vector<std::string> bones;

private:
    AssetRef<Mesh> mesh_;
};

}  // namespace hw
