#pragma once
// Transform: an object's place in the hierarchy and in the world.
//
// Local values are stored; world values are derived through the parents and
// kept until the transform or one of its parents changes (the change marks the
// whole subtree stale). Children keep their order; GetChild(i) out of range is null.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

class Transform : public Component {
public:
    static void Bind(TypeBuilder<Transform>& b);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p) { SetLocal(localPosition_, p); }
    void SetLocalRotation(Quaternion q) { SetLocal(localRotation_, q.normalized()); }
    void SetLocalScale(Vector3 s) { SetLocal(localScale_, s); }
    void SetLocalEulerAngles(Vector3 e) { SetLocal(localRotation_, Quaternion::Euler(e)); }

    Vector3 position() const { return Fresh().position; }
    Quaternion rotation() const { return Fresh().rotation; }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const { return Fresh().scale; }
    // Changes each time the world pose is worked out anew after a change of this
    // transform or a parent: a reader that kept the last one knows whether to look again.
    std::uint64_t poseVersion() const { return Fresh().version; }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulers, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }

    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose by default, as a scene editor does. Refuses cycles.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Edits of tracked transforms (their values, parents or sibling order) are
    // counted, so a reader can tell that none happened (the UI's pointer).
    void SetTracked(bool tracked) { tracked_ = tracked; }
    static std::uint64_t trackedEdits() { return trackedEdits_; }
    // An edit of a tracked element made outside its transform (a UI rect's size).
    static void NoteTrackedEdit() { ++trackedEdits_; }

private:
    friend class World;
    friend class SceneObject;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        std::uint64_t version = 0;
    };
    const Pose& Fresh() const {
        if (stale_) Refresh();
        return pose_;
    }
    void Refresh() const;
    template <class V>
    void SetLocal(V& field, V value) {
        const bool same = field == value;
        field = value;
        if (!same) Moved();
    }
    // A local value or the parent changed: the pose of this subtree is stale.
    void Moved();
    void MarkStale();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;  // the hierarchy; kept in step by the world
    // A stale transform's children are all stale too, so marking stops at one.
    mutable Pose pose_;
    mutable bool stale_ = true;
    bool tracked_ = false;
    static inline std::uint64_t trackedEdits_ = 0;
};

}  // namespace hw
