/*
 * Turns the text of a reference into a planned object or a live kept one, and then into a
 * component on it. An id in the scope is tried first, then a path in the scope, then a path among
 * the world's persistent roots, so what the file itself holds wins over what was kept. Both path
 * searches share one walk. The same lookup serves the check and the build, which turns the hit
 * into an instance id.
 */
#include "platform/loader/internal/RefFinder.h"

#include <vector>

#include "platform/objects/Transform.h"
#include "platform/objects/World.h"

namespace hw::loader {
namespace {

// Empty parts and "." are dropped, so "Hall/Lamp", "/Hall//Lamp/" and "./Hall/Lamp" give the same
// {Hall, Lamp}, and "" or "." gives an empty list.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos
                                                                         : slash - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Walks names down from a set of candidates; "ambiguous" when a step matches twice.
template <class Node, class Children, class Name>
Node* Walk(std::vector<Node*> level, const std::vector<std::string>& parts, Children children,
           Name name, bool& ambiguous) {
    Node* found = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        found = nullptr;
        // The level is searched to its end even after a match, since a second node of that name
        // makes the path ambiguous: with two "Hall" roots, "Hall/Lamp" fails even if one of them
        // has no Lamp.
        for (Node* n : level) {
            if (name(n) != parts[i]) continue;
            if (found) {
                ambiguous = true;
                return nullptr;
            }
            found = n;
        }
        if (!found) return nullptr;
        level = children(found);
    }
    return found;
}

ObjectPlan* InScope(const Scope& scope, const std::vector<std::string>& parts, bool& ambiguous) {
    auto children = [](ObjectPlan* p) {
        std::vector<ObjectPlan*> out;
        for (auto& c : p->children) out.push_back(c.get());
        return out;
    };
    auto name = [](ObjectPlan* p) -> const std::string& { return p->name; };
    if (scope.root) {
        // A template's paths start below its root, so the root's own name is not written and an
        // empty path means the root itself.
        if (parts.empty()) return scope.root;
        return Walk(children(scope.root), parts, children, name, ambiguous);
    }
    if (!scope.roots || parts.empty()) return nullptr;
    std::vector<ObjectPlan*> roots;
    for (auto& r : *scope.roots) roots.push_back(r.get());
    return Walk(roots, parts, children, name, ambiguous);
}

SceneObject* InKept(World* world, const std::vector<std::string>& parts, bool& ambiguous) {
    if (!world || parts.empty()) return nullptr;
    std::vector<SceneObject*> roots;
    // The flags are looked at on the roots; their children follow without a test of their own.
    for (SceneObject* o : world->RootObjects())
        if (o->isPersistent() && !o->isDestroying()) roots.push_back(o);
    auto children = [](SceneObject* o) {
        std::vector<SceneObject*> out;
        for (Transform* t : o->transform()->children()) out.push_back(t->gameObject());
        return out;
    };
    auto name = [](SceneObject* o) -> const std::string& { return o->name(); };
    return Walk(roots, parts, children, name, ambiguous);
}

}  // namespace

bool FindRef(const Scope& scope, World* world, const std::string& path, const TypeInfo* component,
             const TypeDesc& desc, RefHit& hit, std::string& error) {
    hit = {};
    if (desc.kind == ValueKind::Object && component) {
        error = "an object reference names no component";
        return false;
    }
    bool ambiguous = false;
    auto id = scope.ids.find(path);
    if (id != scope.ids.end()) hit.plan = id->second;
    auto parts = Split(path);
    if (!hit.plan) hit.plan = InScope(scope, parts, ambiguous);
    // An ambiguous path in the scope stops here and is reported, so a kept object can't settle it
    // silently.
    if (!hit.plan && !ambiguous) hit.kept = InKept(world, parts, ambiguous);
    if (ambiguous) {
        error = "the path '" + path + "' matches more than one object; give the one meant an \"id\"";
        return false;
    }
    if (!hit.plan && !hit.kept) {
        error = "dangling reference: no object with the id or path '" + path + "'";
        return false;
    }
    if (desc.kind != ValueKind::Component) return true;
    const TypeInfo* wanted = component ? component : desc.Type();
    if (!wanted) {
        error = "the referenced component type is not registered";
        return false;
    }
    const std::string& name = hit.plan ? hit.plan->name : hit.kept->name();
    // A plan's component list holds no Transform, as the tree reader refuses one there, so -2
    // stands for it.
    if (wanted->cppType == std::type_index(typeid(Transform))) {
        hit.component = -2;
        if (hit.kept) hit.keptComponent = hit.kept->transform();
        return true;
    }
    if (hit.kept) {
        hit.keptComponent = hit.kept->GetComponent(*wanted);
        if (hit.keptComponent) return true;
    } else {
        // The first component in list order that is of the wanted type or derives from it wins.
        for (size_t i = 0; i < hit.plan->components.size(); ++i)
            if (hit.plan->components[i].type->IsA(*wanted)) {
                hit.component = static_cast<int>(i);
                return true;
            }
    }
    error = "'" + name + "' (from '" + path + "') has no " + wanted->name + " component";
    return false;
}

bool KeptProvides(World* world, const TypeInfo& type) {
    if (!world) return false;
    for (const auto& o : world->AllObjects())
        if (o->isPersistent() && !o->isDestroying() && o->GetComponent(type)) return true;
    return false;
}

}  // namespace hw::loader
