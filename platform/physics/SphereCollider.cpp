/*
 * Holds a sphere's centre and radius and calls ShapeChanged only when a setter really alters a
 * value, so writing the same value again does nothing; shape() hands both out unscaled.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void SphereCollider::Bind(TypeBuilder<SphereCollider>& b) {
    b.Property("center", &SphereCollider::center, &SphereCollider::SetCenter);
    b.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetCenter(Vector3 c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    // NaN and infinity are refused too, and the old radius stays; zero is accepted.
    if (!std::isfinite(r) || r < 0) {
        Debug::LogWarning("SphereCollider on '" + name() + "': radius must be finite and not negative");
        return;
    }
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}  // namespace hw
