/*
 * Binds the skinned renderer's mesh and bone paths, and resolves those paths to transforms below a
 * root.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void SkinnedMeshRenderer::Bind(TypeBuilder<SkinnedMeshRenderer>& b) {
    b.Field("mesh", &SkinnedMeshRenderer::mesh_);
    b.Field("rootBone", &SkinnedMeshRenderer::rootBone);
    b.Field("bones", &SkinnedMeshRenderer::bones);
}

void SkinnedMeshRenderer::FindBones(std::vector<Transform*>& out) const {
    out.clear();
    Transform* root = rootBone ? rootBone->transform() : transform()->parent();
    // Each path adds one entry, null included, so indexes match bones; an empty path means the
    // root itself.
    for (const std::string& path : bones)
        out.push_back(!root ? nullptr : path.empty() ? root : root->Find(path));
}

}  // namespace hw
