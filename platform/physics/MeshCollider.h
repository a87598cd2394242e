#pragma once
// MeshCollider: a triangle mesh in the object's local space.
//
// The mesh comes from SetMesh (vertices and index triples) or from a primitive
// name (`primitive`): "Cube" (1 x 1 x 1), "Plane" (10 x 10 in x/z, facing up),
// "Quad" (1 x 1 in x/y, facing -z). A concave mesh is static only: under a
// non-kinematic body it is used as its convex hull, with a warning. `convex`
// asks for the hull directly. Rays and sweeps hit only the faces' front sides.

#include <string>

#include "platform/physics/Collider.h"

namespace hw {

class MeshCollider : public Collider {
public:
    using Super = Collider;
    static void Bind(TypeBuilder<MeshCollider>& b);

    // Bad indices (out of range, or a count that is not a multiple of 3) are
    // refused with an error and leave the mesh unchanged.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    // The same mesh as two fields, for scene files and copies. While the two
    // disagree (indices past the vertices) the collider has no shape.
    std::vector<Vector3> vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> v);
    std::vector<int> indices() const { return indices_; }
    void SetIndices(std::vector<int> i);

    const std::string& primitive() const { return primitive_; }
    // An unknown name logs an error and empties the mesh.
    void SetPrimitive(const std::string& name);

    bool convex() const { return convex_; }
    void SetConvex(bool value);

    ColliderShape shape() const override;

private:
    void Rebuild();

    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::shared_ptr<const TriangleMesh> mesh_;
    std::string primitive_;
    bool convex_ = false;
};

}  // namespace hw
