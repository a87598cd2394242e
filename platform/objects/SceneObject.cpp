/*
 * Implements a scene node's name, layer, active state, component lookup and messages by name.
 * Changes that reach beyond the node, such as activation and adding components, are passed to its
 * world. Lookups and messages walk the component list in order and pass over components marked
 * destroyed.
 */
#include "platform/objects/SceneObject.h"

#include "platform/log/Debug.h"
#include "platform/objects/MethodCall.h"
#include "platform/objects/TypeInfo.h"
#include "platform/objects/World.h"

namespace hw {

SceneObject::~SceneObject() = default;

// A new name changes what a path finds.
void SceneObject::SetName(std::string n) {
    name_ = std::move(n);
    if (world_) ++world_->edits_;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogWarning("Layer " + std::to_string(layer) + " for '" + name_ +
                          "' is outside 0..31; kept " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

// Without a world only the object's own flag is stored; activeInHierarchy is left as it was.
void SceneObject::SetActive(bool value) {
    if (world_)
        world_->SetObjectActive(*this, value);
    else
        activeSelf_ = value;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!world_) return nullptr;
    return world_->AddComponent(*this, type);
}

// The first match in list order wins, and a component of a derived type matches its base.
Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    return type ? GetComponent(*type) : nullptr;
}

void SceneObject::SendMessage(const std::string& method) const {
    SendMessage(method, Value());
}

void SceneObject::SendMessage(const std::string& method, const Value& argument) const {
    // A receiver may add or remove components; walk handles, not the live list.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : components_) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        // An earlier receiver may have destroyed this one.
        if (!c || c->destroyed_) continue;
        const MethodInfo* m = c->GetType().FindMethod(method);
        if (!m) continue;
        bool wantsArgument = m->arg.kind != ValueKind::None;
        // Argument and method must agree: a call without a value skips a method that takes one,
        // and a call with a value skips a parameterless method.
        if (wantsArgument != !argument.IsNone()) continue;
        CallMethod(*c, *m, argument);
    }
}

}  // namespace hw
