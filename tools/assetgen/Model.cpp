/*
 * Grows a model's meshes and node tree in memory. Mesh keeps positions, normals and uvs in step,
 * one entry per vertex, and its triangles point into them by index, so vertices go in before the
 * triangles that use them. Model likewise refers to nodes and materials by their place in its
 * vectors, which are only ever appended to here.
 */
#include "Model.h"

#include <utility>

namespace hw::assetgen {

std::uint32_t Mesh::Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // Compares squared length, so a cross product shorter than 1e-8 counts as no triangle.
    if (glm::dot(face, face) < 1e-16f) return;
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Mesh::Append(const Mesh& other) {
    // Taken before the inserts: with 10 vertices already here, the other mesh's index 3 becomes
    // 13.
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    joints.insert(joints.end(), other.joints.begin(), other.joints.end());
    weights.insert(weights.end(), other.weights.begin(), other.weights.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::Transform(const glm::mat4& m) {
    // The inverse exists only if `m` flattens no axis, so a scale of zero must not reach this.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (auto& p : positions) p = glm::vec3(m * glm::vec4(p, 1.0f));
    for (auto& v : normals) v = glm::normalize(n * v);
    // A mirroring transform turns every triangle inside out.
    if (glm::determinant(glm::mat3(m)) < 0)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

Model Model::Named(const std::string& name) {
    Model model;
    model.name = name;
    Node root;
    root.name = name;
    model.AddNode(std::move(root), -1);
    return model;
}

int Model::AddNode(Node node, int parent) {
    nodes.push_back(std::move(node));
    const int index = static_cast<int>(nodes.size()) - 1;
    // The parent is looked up after the push, which may have moved all the nodes.
    if (parent >= 0) nodes[static_cast<std::size_t>(parent)].children.push_back(index);
    return index;
}

// Matches by name alone: a second material of the same name gets the first one's index and its own
// values are dropped.
int Model::MaterialIndex(const Material& m) {
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == m.name) return static_cast<int>(i);
    materials.push_back(m);
    return static_cast<int>(materials.size()) - 1;
}

glm::quat Euler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor turns a vector first, so roll acts before pitch and yaw. Degrees (0,
    // 90, 0) turn +Z to +X.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace hw::assetgen
