#pragma once
// Finds what a reference in a scene or template names: an object by id or by
// path (names separated by '/'), inside the file's scope first, then among the
// objects kept from earlier scenes; and the component of the wanted type on it.

#include <string>

#include "platform/loader/internal/SceneTree.h"

namespace hw {
class World;
class SceneObject;
class Component;
}  // namespace hw

namespace hw::loader {

struct RefHit {
    ObjectPlan* plan = nullptr;
    int component = -1;  // index into plan->components; -1 the object, -2 its transform
    SceneObject* kept = nullptr;
    Component* keptComponent = nullptr;
};

bool FindRef(const Scope& scope, World* world, const std::string& path, const TypeInfo* component,
             const TypeDesc& desc, RefHit& hit, std::string& error);

// True when the world holds a kept object with a component of `type` (or derived).
bool KeptProvides(World* world, const TypeInfo& type);

}  // namespace hw::loader
