#pragma once
// SceneObject: a named node of a scene with a transform and components.
//
// activeInHierarchy is activeSelf and every parent active. Objects are owned
// by the world; hold them through Ref<SceneObject>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeRegistry.h"

namespace hw {

class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Layers are 0..31; anything else is refused with a warning.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Destroy has taken effect and its hooks are running.
    bool isDestroying() const { return destroying_; }
    void SetActive(bool value);

    Transform* transform() const { return transform_; }
    World* world() const { return world_; }
    // Which scene holds it: the index of its scene load; kept objects say -1.
    int sceneHandle() const { return sceneHandle_; }
    bool isPersistent() const { return sceneHandle_ < 0; }

    // Adds a component; on an active object its Awake and OnEnable run at once.
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the parameterless method of this name on every component that has
    // one. None having it is not an error.
    void SendMessage(const std::string& method) const;
    void SendMessage(const std::string& method, const Value& argument) const;

private:
    friend class World;
    SceneObject() = default;

    template <class Fn>
    void VisitTree(bool includeInactive, Fn&& fn) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;  // hooks run; false while a scene or copy is being built
    bool destroying_ = false;
    int sceneHandle_ = 0;
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_ && Component::IsKind<T>(*c)) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_ && Component::IsKind<T>(*c)) out.push_back(static_cast<T*>(c.get()));
    return out;
}

template <class Fn>
void SceneObject::VisitTree(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return;
    if (!fn(*this)) return;
    for (Transform* child : transform_->children())
        child->gameObject()->VisitTree(includeInactive, fn);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const SceneObject& o) {
        if (found) return false;
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const SceneObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(TypeRegistry::Get<T>()));
}

}  // namespace hw

// The registry's template definitions, so AddComponent<T> works wherever this
// header is included (it comes last: the registry's headers include this one).
#include "platform/objects/TypeBuilder.h"
