/*
 * Keeps a capsule's centre, radius, height and axis, and hands them out as a ColliderShape. The
 * setters refuse bad numbers with a warning, keep the old value, and call ShapeChanged only for a
 * real change.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void CapsuleCollider::Bind(TypeBuilder<CapsuleCollider>& b) {
    b.Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter);
    b.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    b.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    b.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetCenter(Vector3 c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    // NaN compares false with everything, so r < 0 alone would let it through.
    if (!std::isfinite(r) || r < 0) {
        Debug::LogWarning("CapsuleCollider on '" + name() + "': radius must be finite and not negative");
        return;
    }
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (!std::isfinite(h) || h < 0) {
        Debug::LogWarning("CapsuleCollider on '" + name() + "': height must be finite and not negative");
        return;
    }
    if (h == height_) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogWarning("CapsuleCollider on '" + name() + "': direction must be 0, 1 or 2");
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    ShapeChanged();
}

// Radius and height go out as set, even when they do not fit together: with radius 0.5 and height
// 0.4, it is Collider::AppendWorldTriangles that clamps the straight part to zero.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace hw
