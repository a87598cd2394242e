/*
 * Computes world poses from local values and keeps them until something above or at the transform
 * changes. Setters, including those given world values, end in a local value; a real change calls
 * Moved, which marks the subtree stale, and the next read rebuilds the pose through Refresh.
 * Reparenting is left to the world, while sibling order is edited here in the parent's child list.
 */
#include "platform/objects/Transform.h"

#include <algorithm>

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/World.h"

namespace hw {

// Scales, rotates, then moves, and lets the parent do the same with the result. With scale 2, no
// rotation and local position (1,0,0), a root takes (3,0,0) to (7,0,0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root down, each step in reverse order: (7,0,0) becomes (6,0,0),
// then (3,0,0).
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    // An axis scaled to zero cannot be undone; it yields 0 instead of a division by zero.
    auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
    return Vector3::Scale(unrotated, {inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)});
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Refresh() const {
    // The same arithmetic as walking the parents on every read, so values do not drift.
    if (parent_) {
        // Refreshing the parent first keeps the rule that a fresh transform has no stale parent.
        // Otherwise Moved on that stale parent would stop early and leave this pose out of date.
        const Pose& up = parent_->Fresh();
        pose_.position = parent_->TransformPoint(localPosition_);
        pose_.rotation = (up.rotation * localRotation_).normalized();
        pose_.scale = Vector3::Scale(up.scale, localScale_);
    } else {
        pose_.position = localPosition_;
        pose_.rotation = localRotation_;
        pose_.scale = localScale_;
    }
    ++pose_.version;
    stale_ = false;
}

void Transform::Moved() {
    // Counted even when the pose is already stale, since that only makes the marking unnecessary.
    if (tracked_) ++trackedEdits_;
    if (!stale_) MarkStale();
}

void Transform::MarkStale() {
    stale_ = true;
    for (Transform* c : children_)
        if (!c->stale_) c->MarkStale();
}

void Transform::SetPosition(Vector3 p) {
    SetLocal(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    q = q.normalized();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocal(localRotation_,
             parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

// A world-space turn multiplies on the left of the world rotation, a local one on the right of the
// local rotation.
void Transform::Rotate(Vector3 eulers, bool worldSpace) {
    Quaternion r = Quaternion::Euler(eulers);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocal(localRotation_, (localRotation_ * r).normalized());
}

// Swings the position around the point, then turns the object by the same angle. Half a turn about
// the up axis through (1,0,0) takes (3,0,0) to (-1,0,0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion r = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    World* world = gameObject() ? gameObject()->world() : nullptr;
    if (!world) return false;
    return world->SetParent(*this, newParent, worldPositionStays);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Child index " + std::to_string(index) + " is out of range for '" + name() +
                        "' with " + std::to_string(childCount()) + " children");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the removal, so the size no longer counts this transform: among 4 siblings,
    // index 9 becomes 3, the last place.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), this);
    if (tracked_) ++trackedEdits_;
    if (World* w = gameObject() ? gameObject()->world() : nullptr) ++w->edits_;
}

// Goes down one name at a time, taking the first child that matches and never turning back to try
// a sibling of the same name. For "Arm/Hand" it finds Arm, then looks for Hand among Arm's
// children. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace hw

#include "platform/objects/TypeBuilder.h"

namespace hw {

void Transform::Bind(TypeBuilder<Transform>& b) {
    // The first three properties have setters; the ones below are given a getter only.
    b.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    b.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    b.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
    b.Property("position", &Transform::position);
    b.Property("eulerAngles", &Transform::eulerAngles);
    b.Property("childCount", &Transform::childCount);
}

}  // namespace hw
