#pragma once
// BoxCollider: a box of `size` centred on `center`, both in the object's local space.

#include "platform/physics/Collider.h"

namespace hw {

class BoxCollider : public Collider {
public:
    using Super = Collider;
    static void Bind(TypeBuilder<BoxCollider>& b);

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    Vector3 size() const { return size_; }
    // Negative sizes count as their absolute value.
    void SetSize(Vector3 s);

    ColliderShape shape() const override;

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

}  // namespace hw
