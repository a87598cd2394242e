#pragma once
// Collider: the base of every shape the physics world knows.
//
// A collider follows its object's transform, scale included. It belongs to the
// nearest Rigidbody on its object or a parent (attachedRigidbody); without one
// it is static. Switching the component off or deactivating the object takes
// it out of the world at once: its contacts are dropped without leave reports
// and are reported afresh when it comes back. Shape changes made through the
// setters take effect at the next physics step or query.

#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;
class Rigidbody;

// Triangles shared by mesh colliders (indices are triples into vertices).
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

// What a collider looks like, in its object's local space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center{};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMesh> mesh;
    bool convex = false;  // mesh: use its convex hull
};

class Collider : public Component {
public:
    using Super = Component;
    static void Bind(TypeBuilder<Collider>& b);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The shape before the transform is applied.
    virtual ColliderShape shape() const = 0;

    // The shape's surface as world-space triangles (appended; indices refer to `vertices`).
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Tells the physics world that the shape changed.
    void ShapeChanged();

private:
    bool isTrigger_ = false;
};

}  // namespace hw
