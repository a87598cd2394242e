#pragma once
// Inside the renderer only: meshes uploaded once and kept while something
// still holds the mesh. Each vertex carries, besides position, normal and
// texture coordinate, the normal averaged over every vertex at the same
// point, so outlines grow without cracks at hard edges.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace hw {
class Mesh;
}

namespace hw::gl {

struct GlMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    // A skinned mesh's vertices also carry four bone indices and weights
    // (attributes 11 and 12); its bones' count, else 0.
    int boneCount = 0;
    // A sphere around every vertex, in the mesh's own space: what a camera
    // tests before drawing it.
    float center[3] = {0, 0, 0};
    float radius = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for an empty or malformed mesh (logged once).
    const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees meshes nobody else holds any more.
    void Collect();

private:
    struct Entry {
        std::shared_ptr<const Mesh> mesh;
        GlMesh gl;
        bool bad = false;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace hw::gl
