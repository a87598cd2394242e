/*
 * Walks the expanded tree, tries out the values it holds without making objects, and puts what it
 * finds in the report; it returns no verdict itself. Besides checking, it writes to the tree:
 * layer names become numbers in the object plans, which the build then uses. One walk checks
 * layers and components while gathering the component types present. A second walk, for scenes,
 * checks the needed managers against that set and the world's kept objects.
 */
#include "platform/loader/internal/SceneCheck.h"

#include <set>
#include <utility>

#include "platform/loader/internal/RefFinder.h"
#include "platform/loader/internal/ValueReader.h"
#include "platform/objects/LayerMask.h"
#include "platform/objects/TypeRegistry.h"

namespace hw::loader {
namespace {

bool IsReference(const TypeDesc& d) {
    return d.kind == ValueKind::Object || d.kind == ValueKind::Component;
}

// A required reference is set when it links somewhere; a required list, when every entry does.
bool RequiredSet(const TypeDesc& d, const Value& v) {
    if (IsReference(d)) {
        const ObjectLink* l = v.As<ObjectLink>();
        return l && l->id != 0;
    }
    if (d.kind == ValueKind::List && d.element && IsReference(*d.element)) {
        const ValueList* list = v.As<ValueList>();
        if (!list) return false;
        // An empty list passes; a list of three with one unlinked entry doesn't.
        for (const Value& e : *list)
            if (!RequiredSet(*d.element, e)) return false;
        return true;
    }
    return !v.IsNone();
}

struct Checker {
    SceneTree& tree;
    const CheckOptions& options;
    LoadReport& report;
    std::set<const TypeInfo*> present;
    std::set<std::pair<const TypeInfo*, std::type_index>> reported;

    // An empty name leaves the number already in the plan. The scene's own names are tried before
    // those of LayerMask, so a scene may give a known name another number.
    void Layer(ObjectPlan& o) {
        if (o.layerName.empty()) return;
        for (auto& [layer, name] : tree.settings.layerNames)
            if (name == o.layerName) return void(o.layer = layer);
        int layer = LayerMask::NameToLayer(o.layerName);
        if (layer >= 0) o.layer = layer;
        else report.Add(o.layerOrigin.file, o.layerOrigin.pointer,
                        "unknown layer '" + o.layerName + "' (name it in the scene's settings)");
    }

    void Component(const ObjectPlan& o, const ComponentPlan& c) {
        const TypeInfo& type = *c.type;
        // Names of fields that need no further message. Required fields missing from it are
        // reported at the end against the component, because there is no field entry to point at.
        std::set<std::string> given;
        for (const FieldAssign& a : c.fields) {
            const FieldInfo* f = type.FindField(a.name);
            if (!f) {
                report.Add(a.origin.file, a.origin.pointer,
                           "unknown field '" + a.name + "' of " + type.name);
                continue;
            }
            if (f->readOnly) {
                report.Add(a.origin.file, a.origin.pointer, type.name + "." + a.name + " is read-only");
                continue;
            }
            ValueContext ctx{a.origin.file, &report, Resolver(*a.scope), true};
            Value v;
            if (!ReadValue(a.value, f->type, a.origin.pointer, ctx, v)) {
                given.insert(a.name);  // already reported; no second message for it
                continue;
            }
            // A value that reads without error can still link to nothing, so this is tested apart
            // and reported at the field.
            if (f->required && !RequiredSet(f->type, v))
                report.Add(a.origin.file, a.origin.pointer, Unset(o, type, *f));
            given.insert(a.name);
        }
        for (const FieldInfo* f : type.AllFields())
            if (f->required && !given.count(f->name))
                report.Add(c.origin.file, c.origin.pointer, Unset(o, type, *f));
    }

    static std::string Unset(const ObjectPlan& o, const TypeInfo& type, const FieldInfo& f) {
        return "required reference " + type.name + "." + f.name + " on '" + o.name + "' is not set";
    }

    RefResolver Resolver(const Scope& scope) {
        World* world = options.world;
        return [&scope, world](const std::string& path, const TypeInfo* component,
                               const TypeDesc& desc, ObjectLink& out, std::string& error) {
            RefHit hit;
            if (!FindRef(scope, world, path, component, desc, hit, error)) return false;
            out.id = 1;  // any non-zero link: the real one is made when building
            return true;
        };
    }

    void Singletons(const ComponentPlan& c) {
        // Needs declared by base types count too.
        for (const TypeInfo* t = c.type; t; t = t->base)
            for (std::type_index wanted : t->requiredSingletons) {
                // Noted before the search, so two components of one type needing the same manager
                // give one message, placed at the first.
                if (!reported.insert({c.type, wanted}).second) continue;
                // An unregistered type can't be matched, which counts as not found; its short name
                // then serves for the message.
                const TypeInfo* w = TypeRegistry::Find(wanted);
                bool found = false;
                // A component derived from the wanted type satisfies the need.
                for (const TypeInfo* p : present) found = found || (w && p->IsA(*w));
                if (!found && w) found = KeptProvides(options.world, *w);
                if (found) continue;
                std::string name = w ? w->name : TypeRegistry::ShortName(wanted.name());
                report.Add(c.origin.file, c.origin.pointer,
                           c.type->name + " needs a " + name +
                               " in the scene (or kept from an earlier one), and there is none");
            }
    }

    template <class Fn>
    void Visit(ObjectPlan& o, Fn&& fn) {
        fn(o);
        for (auto& child : o.children) Visit(*child, fn);
    }
};

}  // namespace

void CheckTree(SceneTree& tree, const CheckOptions& options, LoadReport& report) {
    Checker checker{tree, options, report, {}, {}};
    // This walk must end before Singletons runs: a component under the first root may need a
    // manager under the last, which is not in `present` until then.
    for (auto& root : tree.roots)
        checker.Visit(*root, [&](ObjectPlan& o) {
            checker.Layer(o);
            for (const ComponentPlan& c : o.components) {
                checker.present.insert(c.type);
                checker.Component(o, c);
            }
        });
    if (!options.singletons) return;
    for (auto& root : tree.roots)
        checker.Visit(*root, [&](ObjectPlan& o) {
            for (const ComponentPlan& c : o.components) checker.Singletons(c);
        });
}

}  // namespace hw::loader
