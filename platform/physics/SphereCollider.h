#pragma once
// SphereCollider: a sphere around `center`. Under non-uniform scale the largest
// axis scales the radius.

#include "platform/physics/Collider.h"

namespace hw {

class SphereCollider : public Collider {
public:
    using Super = Collider;
    static void Bind(TypeBuilder<SphereCollider>& b);

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    // Negative radii are refused with a warning.
    void SetRadius(float r);

    ColliderShape shape() const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

}  // namespace hw
