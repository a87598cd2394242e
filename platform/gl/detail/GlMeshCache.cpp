/*
 * Uploads meshes to GL on first use and hands out the stored buffers afterwards. Get keys its
 * entries by mesh address and holds a shared pointer to the mesh, so the address stays taken until
 * Collect finds that the cache is the last owner. A mesh edited in place after its first upload
 * goes on drawing the old data. Get, Collect and the destructor need the GL context current.
 */
#include "platform/gl/detail/GlMeshCache.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/render/Mesh.h"

namespace hw::gl {

namespace {

void Free(GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
}

// Points are matched by exact float equality. At a cube's corner the normals (1,0,0), (0,1,0) and
// (0,0,1) add up to (1,1,1) and come out as about 0.577 on each axis for all three vertices. Needs
// as many normals as vertices.
std::vector<Vector3> SmoothNormals(const Mesh& mesh) {
    std::map<std::tuple<float, float, float>, Vector3> sums;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        sums[{p.x, p.y, p.z}] += mesh.normals[i];
    }
    std::vector<Vector3> out(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        out[i] = sums[{p.x, p.y, p.z}].normalized();
    }
    return out;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [k, e] : entries_) Free(e.gl);
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        if (it->second.mesh == mesh) return it->second.bad ? nullptr : &it->second.gl;
        Free(it->second.gl);  // the address was reused by another mesh
        entries_.erase(it);
    }

    Entry e;
    e.mesh = mesh;
    if (mesh->vertices.empty() || mesh->triangles.empty() || !mesh->IsValid()) {
        Debug::LogError("Mesh '" + mesh->name + "' cannot be drawn: it is empty or its indices and attributes do not match");
        // The failure is stored too, so later calls return null without checking or logging again.
        e.bad = true;
        entries_[mesh.get()] = std::move(e);
        return nullptr;
    }
    std::vector<Vector3> normals = mesh->normals;
    // Missing normals become straight up, which keeps the vertex layout the same for such meshes.
    if (normals.size() != mesh->vertices.size()) normals.assign(mesh->vertices.size(), Vector3{0, 1, 0});
    Mesh withNormals;
    withNormals.vertices = mesh->vertices;
    withNormals.normals = normals;
    std::vector<Vector3> smooth = SmoothNormals(withNormals);
    const bool skinned = mesh->skinned();
    // Position 3, normal 3, texture coordinate 2 and smooth normal 3 make 11 floats; four bone
    // indices and four weights bring it to 19. The attribute offsets below follow this order and
    // must change with it.
    const size_t floats = skinned ? 19 : 11;
    std::vector<float> data;
    data.reserve(mesh->vertices.size() * floats);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3& p = mesh->vertices[i];
        const Vector3& n = normals[i];
        Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
        const Vector3& s = smooth[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, s.x, s.y, s.z});
        if (skinned) {
            const BoneWeight& w = mesh->boneWeights[i];
            // Bone indices travel as floats, and the skinning shader turns them back with int().
            for (std::uint16_t b : w.bone) data.push_back(static_cast<float>(b));
            data.insert(data.end(), w.weight.begin(), w.weight.end());
        }
    }
    glGenVertexArrays(1, &e.gl.vao);
    glGenBuffers(1, &e.gl.vbo);
    glGenBuffers(1, &e.gl.ibo);
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(std::uint32_t)),
                 mesh->triangles.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    auto attrib = [&](GLuint index, GLint size, size_t offsetFloats) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
    };
    attrib(0, 3, 0);
    attrib(1, 3, 3);
    attrib(2, 2, 6);
    attrib(3, 3, 8);
    if (skinned) {
        attrib(11, 4, 11);
        attrib(12, 4, 15);
        e.gl.boneCount = static_cast<int>(mesh->bindposes.size());
    }
    glBindVertexArray(0);
    e.gl.indexCount = static_cast<int>(mesh->triangles.size());
    Vector3 lo = mesh->vertices[0], hi = lo;
    for (const Vector3& p : mesh->vertices) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    e.gl.center[0] = (lo.x + hi.x) * 0.5f;
    e.gl.center[1] = (lo.y + hi.y) * 0.5f;
    e.gl.center[2] = (lo.z + hi.z) * 0.5f;
    // Half the diagonal of the box reaches its corners: a 2 x 2 x 2 box gives 0.5 * sqrt(12),
    // about 1.73.
    e.gl.radius = 0.5f * std::sqrt((hi.x - lo.x) * (hi.x - lo.x) + (hi.y - lo.y) * (hi.y - lo.y) +
                                   (hi.z - lo.z) * (hi.z - lo.z));
    // Map entries do not move when the table grows, so the returned pointer lasts until the entry
    // is erased.
    auto& slot = entries_[mesh.get()];
    slot = std::move(e);
    return &slot.gl;
}

// A count of one means that only the cache holds the mesh. Pointers from Get to such a mesh die
// here.
void GlMeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.use_count() <= 1) {
            Free(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hw::gl
