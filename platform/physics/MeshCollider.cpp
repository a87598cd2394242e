/*
 * Builds the triangle mesh that a collider hands to the physics scene, either from a named
 * primitive or from caller-supplied vertices and index triples. The vertex and index fields are
 * the editable copy, while mesh_ is the immutable snapshot that shape() gives out. A setter that
 * changes something updates its fields, replaces the snapshot where the triangles are concerned,
 * and then calls ShapeChanged. A primitive name and hand-set geometry exclude each other, so
 * changing the geometry clears the name.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {
namespace {

// Builds a fresh mesh on each call, and returns null for a name it does not know. Corner order
// decides which side of a face is its front, so reordering the corners would turn the face around.
std::shared_ptr<const TriangleMesh> Primitive(const std::string& name) {
    auto m = std::make_shared<TriangleMesh>();
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {  // a b c d around the front
        // Counts the vertices already present, so each quad refers to its own four. The second
        // cube face starts at 4 and adds 4, 5, 6 and 4, 6, 7; the finished cube has 24 vertices
        // and 36 indices.
        const int base = static_cast<int>(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {a, b, c, d});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    if (name == "Cube") {
        const float h = 0.5f;
        quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
        quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
        quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z
        quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
        quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
        quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
    } else if (name == "Plane") {
        quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    } else if (name == "Quad") {
        quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    } else {
        return nullptr;
    }
    return m;
}

}  // namespace

void MeshCollider::Bind(TypeBuilder<MeshCollider>& b) {
    b.Property("primitive", &MeshCollider::primitive, &MeshCollider::SetPrimitive);
    b.Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
    b.Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices);
    b.Property("indices", &MeshCollider::indices, &MeshCollider::SetIndices);
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("MeshCollider on '" + name() + "': index count is not a multiple of 3");
        return false;
    }
    // Checks run before the first assignment, which is what leaves the old mesh whole after a
    // refusal.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Debug::LogError("MeshCollider on '" + name() + "': index " + std::to_string(i) +
                            " is out of range");
            return false;
        }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    primitive_.clear();
    Rebuild();
    return true;
}

void MeshCollider::SetVertices(std::vector<Vector3> v) {
    if (v == vertices_) return;  // a copy writing back what a primitive made
    vertices_ = std::move(v);
    primitive_.clear();
    Rebuild();
}

void MeshCollider::SetIndices(std::vector<int> i) {
    if (i == indices_) return;
    indices_ = std::move(i);
    primitive_.clear();
    Rebuild();
}

// Vertices and indices may arrive one after the other, so a mismatch in between is not logged; it
// just leaves mesh_ null until the fields agree. Valid data goes into a new object, so a holder of
// the old pointer keeps the old triangles.
void MeshCollider::Rebuild() {
    bool ok = indices_.size() % 3 == 0;
    for (int i : indices_) ok = ok && i >= 0 && static_cast<size_t>(i) < vertices_.size();
    if (ok && !indices_.empty()) {
        auto m = std::make_shared<TriangleMesh>();
        m->vertices = vertices_;
        m->indices = indices_;
        mesh_ = std::move(m);
    } else {
        mesh_ = nullptr;
    }
    ShapeChanged();
}

void MeshCollider::SetPrimitive(const std::string& name) {
    // An unknown name leaves mesh_ null, so setting it again gets past this test and logs again.
    if (name == primitive_ && mesh_) return;
    primitive_ = name;
    mesh_ = primitive_.empty() ? nullptr : Primitive(primitive_);
    if (!primitive_.empty() && !mesh_)
        Debug::LogError("MeshCollider on '" + this->name() + "': unknown primitive '" + primitive_ + "'");
    vertices_ = mesh_ ? mesh_->vertices : std::vector<Vector3>{};
    indices_ = mesh_ ? mesh_->indices : std::vector<int>{};
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    if (value == convex_) return;
    convex_ = value;
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    s.convex = convex_;
    return s;
}

}  // namespace hw
