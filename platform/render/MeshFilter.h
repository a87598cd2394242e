#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"
#include "platform/render/Mesh.h"

namespace hw {

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
public:
    static void Bind(TypeBuilder<MeshFilter>& b);

    const Mesh* mesh() const { return mesh_.Get(); }
    const AssetRef<Mesh>& meshRef() const { return mesh_; }
    void SetMesh(AssetRef<Mesh> m) { mesh_ = std::move(m); }
    // A mesh made in code (it has no asset path).
    void SetMesh(std::shared_ptr<const Mesh> m) { mesh_ = AssetRef<Mesh>({}, std::move(m)); }

private:
    AssetRef<Mesh> mesh_;
};

}  // namespace hw
