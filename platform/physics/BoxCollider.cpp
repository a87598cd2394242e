/*
 * Keeps a box's centre and size, registers both with their setters, and hands them out as a
 * ColliderShape. Only a real change reaches ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/objects/TypeBuilder.h"

namespace hw {

void BoxCollider::Bind(TypeBuilder<BoxCollider>& b) {
    b.Property("center", &BoxCollider::center, &BoxCollider::SetCenter);
    b.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::SetCenter(Vector3 c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    // Signs go before the comparison, so -2 over 2 is no change.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace hw
