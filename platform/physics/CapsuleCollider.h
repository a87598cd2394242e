#pragma once
// CapsuleCollider: a capsule around `center`, `height` end to end along
// `direction` (0 = x, 1 = y, 2 = z). A height below twice the radius makes a sphere.

#include "platform/physics/Collider.h"

namespace hw {

class CapsuleCollider : public Collider {
public:
    using Super = Collider;
    static void Bind(TypeBuilder<CapsuleCollider>& b);

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    // Anything but 0, 1 or 2 is refused with a warning.
    void SetDirection(int axis);

    ColliderShape shape() const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hw
