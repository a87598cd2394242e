#pragma once
// Triangle meshes in the object's own space. Front faces wind clockwise seen
// from outside (left-handed frame): Cross(b - a, c - a) points out of the face.
//
// The six primitives match mature engines' sizes: Cube 1 x 1 x 1; Sphere of
// radius 0.5; Cylinder and Capsule 2 high with radius 0.5, along Y; Plane
// 10 x 10 in XZ facing +Y; Quad 1 x 1 in XY facing -Z. Their asset paths are
// "primitives/Cube", "primitives/Sphere", ... (no file needed).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace hw {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Up to four bones move a vertex of a skinned mesh, by weights that sum to 1.
struct BoneWeight {
    std::array<std::uint16_t, 4> bone{};
    std::array<float, 4> weight{};
};

// A 4 x 4 matrix, column by column.
using Matrix4 = std::array<float, 16>;

class Mesh {
public:
    static constexpr const char* kAssetKind = "Mesh";

    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // "Cube", "Sphere", ...: the primitive of that name, or null.
    static std::shared_ptr<Mesh> CreatePrimitive(const std::string& name);
    // The asset loader: primitive names under "primitives/", otherwise a Wavefront
    // OBJ file (positions, normals, texture coordinates, polygon faces).
    static std::shared_ptr<Mesh> LoadFile(const std::string& fullPath, std::string& error);

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // one per vertex
    std::vector<Vector2> uv;        // one per vertex
    std::vector<std::uint32_t> triangles;  // three indices per triangle
    // A skinned mesh: one entry per vertex, and per bone the matrix from the
    // mesh's space into that bone's (its inverse bind pose). Empty otherwise.
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4> bindposes;
    // What the renderer's bone palette holds.
    static constexpr size_t kMaxBones = 32;

    bool skinned() const { return !boneWeights.empty(); }

    size_t triangleCount() const { return triangles.size() / 3; }
    // Corners of the box that holds every vertex (zero for an empty mesh).
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // Every index is in range (bones too) and every attribute array matches the vertices.
    bool IsValid() const;
    void RecalculateNormals();
};

}  // namespace hw
