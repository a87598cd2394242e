// Instantiate: deep copies of object trees through the field registry.

#include <unordered_map>

#include "platform/log/Debug.h"
#include "platform/objects/TypeInfo.h"
#include "platform/objects/World.h"

namespace hw {
namespace {

using IdMap = std::unordered_map<ObjectId, ObjectId>;

// Points every link into the original at its copy; links outside stay as they are.
void Remap(Value& v, const IdMap& map) {
    // Lists and records are searched to any depth, so a link inside a list inside a record is
    // redirected too. Values of other kinds hold no link and pass through unchanged.
    if (auto* link = std::get_if<ObjectLink>(&v.data)) {
        auto it = map.find(link->id);
        if (it != map.end()) link->id = it->second;
    } else if (auto* list = std::get_if<ValueList>(&v.data)) {
        for (Value& e : *list) Remap(e, map);
    } else if (auto* rec = std::get_if<ValueRecord>(&v.data)) {
        for (Value& e : rec->values) Remap(e, map);
    }
}

}  // namespace

// Builds the tree parents first and records a pair of original id and copy for each object,
// transform and component. Field values are left to Instantiate, which must have opened
// construction so that no hook runs before they are set.
SceneObject* World::CloneTree(const SceneObject& original, Transform* parent,
                              std::vector<std::pair<ObjectId, Object*>>& map) {
    SceneObject* copy = CreateObject(original.name_, parent);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    const Transform& ot = *original.transform_;
    copy->transform_->localPosition_ = ot.localPosition_;
    copy->transform_->localRotation_ = ot.localRotation_;
    copy->transform_->localScale_ = ot.localScale_;
    copy->transform_->Moved();
    map.emplace_back(original.GetInstanceID(), copy);
    map.emplace_back(ot.GetInstanceID(), copy->transform_);
    // Starts at 1 because the transform is already handled above: CreateObject gave the copy its
    // own.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component& oc = *original.components_[i];
        if (oc.destroyed_) continue;
        Component* cc = AddComponent(*copy, *oc.type_);
        // A component that could not be made gets no pair, so links to it keep pointing at the
        // original.
        if (!cc) continue;
        cc->enabled_ = oc.enabled_;
        map.emplace_back(oc.GetInstanceID(), cc);
    }
    for (Transform* child : ot.children_)
        if (!child->gameObject()->destroying_)
            CloneTree(*child->gameObject(), copy->transform_, map);
    return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
    if (original.destroying_) {
        Debug::LogError("Cannot copy '" + original.name_ + "': it is being destroyed");
        return nullptr;
    }
    BeginConstruction();
    std::vector<std::pair<ObjectId, Object*>> pairs;
    SceneObject* copy = CloneTree(original, nullptr, pairs);
    // Only the root takes the suffix; children keep their names. A copy of "Crate" is
    // "Crate(Clone)".
    copy->name_ = original.name_ + "(Clone)";
    IdMap ids;
    for (auto& [from, to] : pairs) ids.emplace(from, to->GetInstanceID());
    // Fields after every copy exists, so references inside the tree can point at copies.
    for (auto& [from, to] : pairs) {
        auto* src = dynamic_cast<Component*>(Object::FindById(from));
        auto* dst = dynamic_cast<Component*>(to);
        // Scene objects fail the cast to Component, and transforms were already filled in by
        // CloneTree, so neither goes through the field registry here.
        if (!src || !dst || dynamic_cast<Transform*>(src)) continue;
        for (const FieldInfo* f : src->type_->AllFields()) {
            if (f->readOnly) continue;
            Value v = f->get(static_cast<const Component*>(src));
            Remap(v, ids);
            if (!f->set(static_cast<Component*>(dst), v))
                Debug::LogWarning("Copy of '" + original.name_ + "': field " + src->type_->name +
                                  "." + f->name + " did not take its value");
        }
    }
    // The copy is built without a parent and attached once its fields are set, still before any of
    // its hooks run.
    if (parent) SetParent(*copy->transform_, parent, false);
    EndConstruction();
    return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    // This outer pair keeps the EndConstruction inside the other Instantiate from being the
    // outermost, so Awake and OnEnable already see the requested position and rotation.
    BeginConstruction();
    SceneObject* copy = Instantiate(original, parent);
    if (copy) {
        copy->transform_->SetPosition(position);
        copy->transform_->SetRotation(rotation);
    }
    EndConstruction();
    return copy;
}

}  // namespace hw
