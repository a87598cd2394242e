/*
 * Links colliders to the physics scene and turns their shapes into world-space triangles.
 * Enabling, disabling and shape changes are passed to the scene found through the object's world,
 * and are skipped when there is none. AppendWorldTriangles takes the derived class's shape(),
 * applies the transform and appends to the caller's buffers, using AddBall for spheres and
 * capsules and AddOutward to make the triangles of boxes and balls face outwards.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace hw {
namespace {

// Null when the component has no object or its world has no physics; callers must check.
detail::PhysicsScene* SceneOf(const Component& c) {
    PhysicsWorld* physics = c.gameObject() ? PhysicsWorld::Of(c.gameObject()->world()) : nullptr;
    return physics ? &physics->scene() : nullptr;
}

// Appends a convex point set's triangles facing away from `middle`.
void AddOutward(std::vector<Vector3>& v, std::vector<int>& idx, size_t first, Vector3 middle) {
    // Starts at `first`, so triangles already in the buffer are left alone. A normal pointing
    // towards `middle` means the winding is reversed, and swapping two corners turns it. This
    // holds only for convex shapes with `middle` inside.
    for (size_t i = first; i + 2 < idx.size(); i += 3) {
        Vector3 a = v[static_cast<size_t>(idx[i])], b = v[static_cast<size_t>(idx[i + 1])],
                c = v[static_cast<size_t>(idx[i + 2])];
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(n, (a + b + c) / 3.0f - middle) < 0) std::swap(idx[i + 1], idx[i + 2]);
    }
}

// A latitude-longitude ball. The equator ring is doubled and its halves moved
// apart by 2 * half along the axis, which makes a capsule.
void AddBall(std::vector<Vector3>& v, std::vector<int>& idx, Vector3 centre, float r, Vector3 axis,
             float half) {
    constexpr int kRings = 8, kSegments = 12;
    // The helper vector must not be parallel to the axis, or the cross product would be zero; a
    // nearly vertical axis therefore uses right instead of up.
    Vector3 u = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                         : Vector3::Cross(axis, Vector3::right()).normalized();
    Vector3 w = Vector3::Cross(axis, u);
    const int base = static_cast<int>(v.size());
    const size_t firstIndex = idx.size();
    int rings = 0;
    for (int i = 0; i <= kRings; ++i) {
        const float lat = Mathf::PI * (static_cast<float>(i) / kRings - 0.5f);
        const bool equator = i * 2 == kRings;
        // Nine latitudes with the equator doubled make ten rings of 12 points. The first equator
        // ring moves with the lower half and the second with the upper, so the quads between them
        // form the capsule's straight wall.
        for (int copy = 0; copy < (equator ? 2 : 1); ++copy) {
            const float shift = (i * 2 < kRings || (equator && copy == 0)) ? -half : half;
            for (int j = 0; j < kSegments; ++j) {
                const float lon = 2 * Mathf::PI * static_cast<float>(j) / kSegments;
                Vector3 d = axis * std::sin(lat) +
                            (u * std::cos(lon) + w * std::sin(lon)) * std::cos(lat);
                v.push_back(centre + d * r + axis * shift);
            }
            ++rings;
        }
    }
    // The modulo joins the last segment to the first: j = 12 gives the same point as j = 0.
    auto at = [&](int i, int j) { return base + i * kSegments + (j % kSegments); };
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < kSegments; ++j) {
            idx.insert(idx.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            idx.insert(idx.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    AddOutward(v, idx, firstIndex, centre);
}

}  // namespace

void Collider::Bind(TypeBuilder<Collider>& b) {
    b.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

// Looks on the collider's own object first, then up through the parents. A disabled Rigidbody is
// passed over and the search goes on above it.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->AddCollider(*this);
}

void Collider::OnDisable() {
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->RemoveCollider(*this);
}

// Setters call this after storing the new value, so that shape() already gives the new shape.
void Collider::ShapeChanged() {
    if (detail::PhysicsScene* scene = SceneOf(*this)) scene->ColliderChanged(*this);
}

// Appends without clearing, so several colliders can share the same buffers; new indices are
// offset by the vertex count found on entry.
void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const ColliderShape s = shape();
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const Vector3 k{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const int base = static_cast<int>(vertices.size());
            const size_t first = indices.size();
            for (int i = 0; i < 8; ++i) {
                // The bits of i pick the sides: 1 for x, 2 for y, 4 for z. Corner 5 is (0.5, -0.5,
                // 0.5), and the face table below uses these numbers.
                Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
                vertices.push_back(t->TransformPoint(s.center + Vector3::Scale(corner, s.size)));
            }
            static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
            for (const auto& f : kFaces) {
                indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
                indices.insert(indices.end(), {base + f[0], base + f[2], base + f[3]});
            }
            // Done on the transformed points, so a mirroring scale is corrected too.
            AddOutward(vertices, indices, first, t->TransformPoint(s.center));
            break;
        }
        case ColliderShape::Kind::Sphere:
            // The largest scale is used for the whole ball, so it stays round: radius 0.5 under
            // scale (1, 2, 3) gives 1.5.
            AddBall(vertices, indices, t->TransformPoint(s.center),
                    std::fabs(s.radius) * std::max({k.x, k.y, k.z}), Vector3::up(), 0);
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = Mathf::Clamp(s.direction, 0, 2);
            Vector3 dir = axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward();
            // The radius takes the larger scale of the two axes across the capsule; for direction
            // 1 these are z and x.
            const float r = std::fabs(s.radius) * std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
            // Half the length between the end spheres' centres: height 2 and radius 0.5 at scale 1
            // give 0.5. A height too small for the radius gives 0, a plain ball.
            const float half = std::max(0.0f, std::fabs(s.height) * k[axis] * 0.5f - r);
            AddBall(vertices, indices, t->TransformPoint(s.center), r,
                    t->rotation() * dir, half);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!s.mesh) break;
            const int base = static_cast<int>(vertices.size());
            for (Vector3 p : s.mesh->vertices) vertices.push_back(t->TransformPoint(p));
            // An odd number of negative scales turns the triangles inside out, so two corners are
            // swapped. AddOutward would not do here, since a mesh need not be convex.
            const bool mirrored = scale.x * scale.y * scale.z < 0;
            for (size_t i = 0; i + 2 < s.mesh->indices.size(); i += 3) {
                int a = s.mesh->indices[i], b = s.mesh->indices[i + 1], c = s.mesh->indices[i + 2];
                if (mirrored) std::swap(b, c);
                indices.insert(indices.end(), {base + a, base + b, base + c});
            }
            break;
        }
    }
}

}  // namespace hw
