/*
 * Builds a checked tree in two passes. The first creates the objects with their components and
 * notes in a map which live object came from which plan; the second reads the field values and
 * sets them. References need this order, since a field may point to an object that comes later in
 * the tree. The second pass looks plans up in that map, so it relies on the first having covered
 * the whole tree.
 */
#include "platform/loader/internal/SceneBuild.h"

#include <unordered_map>

#include "platform/loader/internal/RefFinder.h"
#include "platform/loader/internal/ValueReader.h"
#include "platform/objects/World.h"

namespace hw::loader {
namespace {

struct Made {
    SceneObject* object = nullptr;
    std::vector<Component*> components;  // parallel to the plan's, null when refused
};

struct Builder {
    World& world;
    LoadReport& report;
    std::unordered_map<const ObjectPlan*, Made> made;
    std::vector<SceneObject*>& order;

    // Parents go into `order` before their children: A with children B and C is listed as A, B, C.
    SceneObject* Create(const ObjectPlan& p, Transform* parent) {
        SceneObject* o = world.CreateObject(p.name, parent);
        order.push_back(o);
        o->SetTag(p.tag);
        o->SetLayer(p.layer);
        o->SetActive(p.active);
        Transform* t = o->transform();
        if (p.position) t->SetLocalPosition(*p.position);
        if (p.rotation) t->SetLocalRotation(*p.rotation);
        if (p.scale) t->SetLocalScale(*p.scale);
        Made& m = made[&p];
        m.object = o;
        for (const ComponentPlan& c : p.components) {
            Component* comp = world.AddComponent(*o, *c.type);
            if (comp) comp->SetEnabled(c.enabled);
            // A refused component is stored as null, which keeps indexes in step with the plan: if
            // entry 1 of 3 is refused, a reference to entry 2 still finds components[2].
            m.components.push_back(comp);
        }
        for (const auto& child : p.children) Create(*child, t);
        return o;
    }

    // The returned function keeps a reference to the scope, so it must not outlive the tree that
    // owns it.
    RefResolver Resolver(const Scope& scope) {
        return [this, &scope](const std::string& path, const TypeInfo* component,
                              const TypeDesc& desc, ObjectLink& out, std::string& error) {
            RefHit hit;
            if (!FindRef(scope, &world, path, component, desc, hit, error)) return false;
            if (hit.kept) {
                out.id = hit.keptComponent ? hit.keptComponent->GetInstanceID()
                                           : hit.kept->GetInstanceID();
                return true;
            }
            auto it = made.find(hit.plan);
            if (it == made.end()) {
                error = "'" + path + "' was not made";
                return false;
            }
            const Made& m = it->second;
            Object* target = m.object;
            // A component of -1 leaves the object itself as the target.
            if (hit.component == -2) target = m.object->transform();
            else if (hit.component >= 0) target = m.components[static_cast<size_t>(hit.component)];
            if (!target) {
                error = "the component '" + path + "' names was not made";
                return false;
            }
            out.id = target->GetInstanceID();
            return true;
        };
    }

    bool Fields(const ObjectPlan& p) {
        bool ok = true;
        const Made& m = made[&p];
        for (size_t i = 0; i < p.components.size(); ++i) {
            Component* comp = m.components[i];
            if (!comp) continue;
            const ComponentPlan& c = p.components[i];
            for (const FieldAssign& a : c.fields) {
                const FieldInfo* f = c.type->FindField(a.name);
                // CheckTree reports unknown fields, so one is passed over here without a message.
                if (!f) continue;
                ValueContext ctx{a.origin.file, &report, Resolver(*a.scope), false};
                Value v;
                if (!ReadValue(a.value, f->type, a.origin.pointer, ctx, v)) {
                    ok = false;
                    continue;
                }
                if (!f->set(static_cast<void*>(comp), v)) {
                    // Named when the scene was checked; the field stays empty.
                    if (f->type.kind == ValueKind::Asset && IsOptionalAssetKind(f->type.assetKind)) continue;
                    report.Add(a.origin.file, a.origin.pointer,
                               c.type->name + "." + a.name + " refused the value " + a.value.dump() +
                                   (f->type.kind == ValueKind::Asset ? " (the asset did not load)" : ""));
                    ok = false;
                }
            }
        }
        // The call comes first so that an earlier failure doesn't short-circuit it; the children's
        // fields are still set and their faults reported.
        for (const auto& child : p.children) ok = Fields(*child) && ok;
        return ok;
    }
};

}  // namespace

bool BuildTree(const SceneTree& tree, World& world, Transform* parent, LoadReport& report,
               std::vector<SceneObject*>& made) {
    // Both passes lie between BeginConstruction and EndConstruction, and a refused value doesn't
    // skip the second call.
    world.BeginConstruction();
    Builder b{world, report, {}, made};
    for (const auto& root : tree.roots) b.Create(*root, parent);
    bool ok = true;
    for (const auto& root : tree.roots) ok = b.Fields(*root) && ok;
    world.EndConstruction();
    return ok;
}

}  // namespace hw::loader
