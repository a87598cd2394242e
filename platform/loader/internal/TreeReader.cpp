/*
 * Turns parsed scene and template JSON into a tree of object plans, with templates expanded where
 * they are placed. ReadObject is the centre of a recursion: it reads a plain object itself and
 * hands one with a template to ReadInstance, which loads the document, reads it through ReadObject
 * in a scope of its own and then lays the placing file's changes over the result. Faults go to the
 * report and reading goes on where it can, so one pass can show several. Field values stay as JSON
 * with the scope they were written in; references are resolved later.
 */
#include "platform/loader/internal/TreeReader.h"

#include <algorithm>

#include "platform/assets/Asset.h"
#include "platform/loader/TemplateSource.h"
#include "platform/loader/internal/ValueReader.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeRegistry.h"

namespace hw::loader {
namespace {

const char* const kObjectKeys[] = {"id", "name", "tag", "layer", "active", "transform",
                                   "components", "children", "template", "overrides"};

bool IsObjectKey(const std::string& key) {
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

// The child of `from` at a '/'-separated path of names; "" and "." are `from` itself.
ObjectPlan* FindRelative(ObjectPlan& from, const std::string& path) {
    // Where siblings share a name the first one is taken. "Arm/Hand" goes to the child Arm of
    // `from`, then to its child Hand; a name not found ends the loop with null.
    ObjectPlan* at = &from;
    size_t start = 0;
    while (at && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos
                                                                         : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty() || part == ".") continue;
        ObjectPlan* next = nullptr;
        for (auto& c : at->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return at;
}

}  // namespace

Origin TreeReader::At(const Origin& o, const std::string& key) {
    return {o.file, PointerKey(o.pointer, key)};
}

void TreeReader::Fail(const Origin& at, std::string text) {
    report_.Add(at.file, at.pointer, std::move(text));
}

void TreeReader::ReadScene(const Json& doc, SceneTree& tree) {
    tree_ = &tree;
    Origin top{tree.file, ""};
    Scope& scope = tree.NewScope();
    // The scope points at this tree's own list, so the tree must stay at its address for as long
    // as the scope is used.
    scope.roots = &tree.roots;
    // The scene's file is the bottom of the include chain, so a template leading back to it is
    // refused as well.
    stack_.assign(1, tree.file);
    if (!doc.is_object()) return Fail(top, "a scene file holds an object, got " + KindOf(doc));
    // nlohmann::json walks keys in sorted order, so "objects" comes before "settings"; a layer
    // name can't be looked up yet and is stored as text.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        Origin at = At(top, it.key());
        if (it.key() == "settings") {
            ReadSettings(*it, at, tree.settings);
        } else if (it.key() == "objects") {
            if (!it->is_array()) {
                Fail(at, "expected a list of objects, got " + KindOf(*it));
                continue;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                auto o = ReadObject((*it)[i], {at.file, PointerIndex(at.pointer, i)}, scope, nullptr, 0);
                if (o) tree.roots.push_back(std::move(o));
            }
        } else {
            Fail(at, "unknown key '" + it.key() + "' (a scene has \"settings\" and \"objects\")");
        }
    }
}

void TreeReader::ReadTemplate(const Json& doc, SceneTree& tree) {
    tree_ = &tree;
    // Pushed for the cycle test, so that the template can't place itself.
    stack_.push_back(tree.file);
    Scope& scope = tree.NewScope();
    auto root = ReadObject(doc, {tree.file, ""}, scope, nullptr, 0);
    if (root) {
        // Set after reading, which is early enough because paths are not looked up until the whole
        // tree is read.
        scope.root = root.get();
        tree.roots.push_back(std::move(root));
    }
    stack_.pop_back();
}

std::unique_ptr<ObjectPlan> TreeReader::ReadObject(const Json& j, const Origin& at, Scope& scope,
                                                   ObjectPlan* parent, int depth) {
    if (!j.is_object()) {
        Fail(at, "expected an object, got " + KindOf(j));
        return nullptr;
    }
    if (depth >= kMaxDepth) {
        Fail(at, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    // A template instance is counted twice, once for the placing entry and once for the template's
    // root. The first object past the limit is reported; later ones are dropped without a message.
    if (++tree_->objectCount > kMaxObjects) {
        if (!tooMany_) Fail(at, "more than " + std::to_string(kMaxObjects) + " objects");
        tooMany_ = true;
        return nullptr;
    }
    if (j.contains("template")) return ReadInstance(j, at, scope, parent, depth);
    auto o = std::make_unique<ObjectPlan>();
    o->parent = parent;
    o->origin = at;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsObjectKey(it.key())) Fail(At(at, it.key()), "unknown key '" + it.key() + "'");
    if (j.contains("overrides")) Fail(At(at, "overrides"), "overrides need a \"template\"");
    if (j.contains("id")) AddId(j["id"], At(at, "id"), scope, *o);
    ReadProperties(j, at, *o);
    if (j.contains("components")) ReadComponents(j["components"], At(at, "components"), *o, scope);
    if (j.contains("children")) ReadChildren(j["children"], At(at, "children"), *o, scope, depth);
    return o;
}

std::unique_ptr<ObjectPlan> TreeReader::ReadInstance(const Json& j, const Origin& at, Scope& scope,
                                                     ObjectPlan* parent, int depth) {
    Origin tat = At(at, "template");
    if (!j["template"].is_string()) {
        Fail(tat, "expected a template path, got " + KindOf(j["template"]));
        return nullptr;
    }
    std::string path = j["template"].get<std::string>();
    // ReadObject hands over before its own key test, so the test is repeated here.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsObjectKey(it.key())) Fail(At(at, it.key()), "unknown key '" + it.key() + "'");
    // The stack holds the files being read at this moment, so placing one template twice side by
    // side is fine, while a placing b placing a is refused with the chain "a -> b -> a".
    if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) {
        std::string chain;
        for (const std::string& s : stack_) chain += s + " -> ";
        Fail(tat, "template '" + path + "' includes itself (" + chain + path + ")");
        return nullptr;
    }
    // `doc` points into the template cache, and the read below may add more templates to it, so
    // the cache must keep its entries in place.
    const Json* doc = nullptr;
    if (!LoadTemplate(path, tat, doc)) return nullptr;
    // The template's own ids and paths live in a scope of their own.
    Scope& inner = tree_->NewScope();
    stack_.push_back(path);
    auto root = ReadObject(*doc, {path, ""}, inner, parent, depth);
    stack_.pop_back();
    if (!root) return nullptr;
    inner.root = root.get();
    // The root's origin becomes the place it was put; the components and fields from the template
    // keep the template file as theirs.
    root->origin = at;
    // This id belongs to the placing file's scope; an id the template gives its root stays in the
    // inner one, and both find the same object.
    if (j.contains("id")) AddId(j["id"], At(at, "id"), scope, *root);
    ReadProperties(j, at, *root);
    // A model file's objects are one thing: placed on a layer, they all go there.
    if (j.contains("layer") && FindTemplateSource(path)) {
        // This runs before the instance's own children and overrides are read, so those can still
        // choose another layer.
        std::vector<ObjectPlan*> todo(1, root.get());
        while (!todo.empty()) {
            ObjectPlan* o = todo.back();
            todo.pop_back();
            o->layer = root->layer;
            o->layerName = root->layerName;
            o->layerOrigin = root->layerOrigin;
            for (auto& c : o->children) todo.push_back(c.get());
        }
    }
    // This and the two steps below use the outer scope, since their ids and paths are written in
    // the placing file. Overrides come last and can thus reach added components and children too.
    if (j.contains("components")) ReadComponents(j["components"], At(at, "components"), *root, scope);
    if (j.contains("children")) ReadChildren(j["children"], At(at, "children"), *root, scope, depth);
    if (j.contains("overrides")) ReadOverrides(j["overrides"], At(at, "overrides"), *root, scope, depth);
    return root;
}

bool TreeReader::LoadTemplate(const std::string& path, const Origin& at, const Json*& doc) {
    auto cached = templates_.find(path);
    if (cached != templates_.end()) {
        doc = &cached->second;
        // A discarded value marks a template that failed before: the placement is refused without
        // repeating the message.
        return !doc->is_discarded();
    }
    std::string error;
    std::string full = AssetDatabase::Resolve(path, error);
    Json parsed;
    bool ok = !full.empty() && ReadTemplateDocument(path, full, parsed, error);
    if (!ok) {
        Fail(at, "cannot read template '" + path + "': " + error);
        parsed = Json(Json::value_t::discarded);
    }
    doc = &templates_.emplace(path, std::move(parsed)).first->second;
    return ok;
}

void TreeReader::AddId(const Json& j, const Origin& at, Scope& scope, ObjectPlan& o) {
    if (!j.is_string() || j.get<std::string>().empty())
        return Fail(at, "an id is a non-empty string, got " + KindOf(j));
    std::string id = j.get<std::string>();
    // The first holder keeps the id, as emplace doesn't overwrite. The address stays good because
    // plans live on the heap and are moved by pointer.
    if (!scope.ids.emplace(id, &o).second) Fail(at, "the id '" + id + "' is used twice");
}

// Writes just the properties present in `j`, so it serves for a new object, for an instance over
// its template and for overrides.
void TreeReader::ReadProperties(const Json& j, const Origin& at, ObjectPlan& o) {
    auto text = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (j[key].is_string()) out = j[key].get<std::string>();
        else Fail(At(at, key), std::string("expected a string for \"") + key + "\", got " + KindOf(j[key]));
    };
    text("name", o.name);
    text("tag", o.tag);
    if (j.contains("layer")) {
        const Json& l = j["layer"];
        o.layerOrigin = At(at, "layer");
        // A name left in place would win over a number when the check runs. With "Props" from a
        // template and 5 from the instance, clearing it lets the 5 stand.
        o.layerName.clear();
        if (l.is_string()) o.layerName = l.get<std::string>();
        else if (l.is_number_integer() && l.get<std::int64_t>() >= 0 && l.get<std::int64_t>() < 32)
            o.layer = l.get<int>();
        else Fail(o.layerOrigin, "a layer is a name or a number from 0 to 31, got " + l.dump());
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean()) o.active = j["active"].get<bool>();
        else Fail(At(at, "active"), "expected true or false, got " + KindOf(j["active"]));
    }
    if (j.contains("transform")) ReadTransform(j["transform"], At(at, "transform"), o);
}

void TreeReader::ReadTransform(const Json& j, const Origin& at, ObjectPlan& o) {
    if (!j.is_object()) return Fail(at, "expected an object, got " + KindOf(j));
    ValueContext ctx{at.file, &report_, nullptr, false};
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string p = PointerKey(at.pointer, it.key());
        Value v;
        if (it.key() == "position" || it.key() == "scale") {
            // An entry that can't be read leaves the property as it was; one still unset at the
            // build leaves the new object's own default.
            if (!ReadValue(*it, {ValueKind::Vector3, {}, {}, {}}, p, ctx, v)) continue;
            (it.key() == "position" ? o.position : o.scale) = *v.As<Vector3>();
        } else if (it.key() == "rotation") {
            if (ReadValue(*it, {ValueKind::Quaternion, {}, {}, {}}, p, ctx, v))
                o.rotation = *v.As<Quaternion>();
        } else {
            Fail({at.file, p}, "unknown key '" + it.key() +
                                   "' (a transform has \"position\", \"rotation\" and \"scale\")");
        }
    }
}

void TreeReader::ReadComponents(const Json& j, const Origin& at, ObjectPlan& o, const Scope& scope) {
    if (!j.is_array()) return Fail(at, "expected a list of components, got " + KindOf(j));
    for (size_t i = 0; i < j.size(); ++i) {
        Origin cat{at.file, PointerIndex(at.pointer, i)};
        const Json& c = j[i];
        if (!c.is_object()) {
            Fail(cat, "expected a component object, got " + KindOf(c));
            continue;
        }
        if (!c.contains("type") || !c["type"].is_string()) {
            Fail(cat, "a component needs a \"type\" naming its type");
            continue;
        }
        std::string name = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(name);
        if (!type || !type->isComponent) {
            Fail(At(cat, "type"), "unknown component type '" + name + "'");
            continue;
        }
        if (type->cppType == std::type_index(typeid(Transform))) {
            Fail(At(cat, "type"), "every object has its Transform; set it with \"transform\"");
            continue;
        }
        if (!type->create) {
            Fail(At(cat, "type"), name + " cannot be added to an object (it is abstract)");
            continue;
        }
        ComponentPlan plan;
        plan.type = type;
        plan.origin = cat;
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (it->is_boolean()) plan.enabled = it->get<bool>();
                else Fail(At(cat, "enabled"), "expected true or false, got " + KindOf(*it));
                continue;
            }
            // Field names aren't tested here; the check does that against the type. Scopes are
            // held by unique_ptr, so this pointer stays valid when the tree's list of them grows.
            plan.fields.push_back({it.key(), *it, At(cat, it.key()), &scope});
        }
        o.components.push_back(std::move(plan));
    }
}

void TreeReader::ReadChildren(const Json& j, const Origin& at, ObjectPlan& o, Scope& scope,
                              int depth) {
    if (!j.is_array()) return Fail(at, "expected a list of objects, got " + KindOf(j));
    for (size_t i = 0; i < j.size(); ++i) {
        auto child = ReadObject(j[i], {at.file, PointerIndex(at.pointer, i)}, scope, &o, depth + 1);
        if (child) o.children.push_back(std::move(child));
    }
}

void TreeReader::ReadOverrides(const Json& j, const Origin& at, ObjectPlan& root, Scope& outer,
                               int depth) {
    if (!j.is_object())
        return Fail(at, "overrides map object paths in the template to changes, got " + KindOf(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        Origin oat = At(at, it.key());
        ObjectPlan* target = FindRelative(root, it.key());
        if (!target) {
            Fail(oat, "no object '" + it.key() + "' in the template to override");
            continue;
        }
        if (!it->is_object()) {
            Fail(oat, "expected an object of changes, got " + KindOf(*it));
            continue;
        }
        ReadProperties(*it, oat, *target);
        for (auto ch = it->begin(); ch != it->end(); ++ch) {
            const std::string& key = ch.key();
            // ReadProperties has dealt with these five keys; what remains is "children" or a
            // component type.
            if (key == "name" || key == "tag" || key == "layer" || key == "active" ||
                key == "transform")
                continue;
            Origin cat = At(oat, key);
            // Objects added inside the template (a pan in a hand that a model's bone moves).
            if (key == "children") {
                ReadChildren(*ch, cat, *target, outer, depth + 1);
                continue;
            }
            const TypeInfo* type = TypeRegistry::Find(key);
            ComponentPlan* comp = nullptr;
            // The key may name a base type. The first component that fits is changed, so a second
            // one of the same type can't be reached this way.
            for (ComponentPlan& c : target->components)
                if (type && c.type->IsA(*type)) {
                    comp = &c;
                    break;
                }
            if (!comp) {
                Fail(cat, type ? "'" + target->name + "' has no " + key + " to override"
                               : "unknown key '" + key + "' (not a property or component type)");
                continue;
            }
            if (!ch->is_object()) {
                Fail(cat, "expected an object of field values, got " + KindOf(*ch));
                continue;
            }
            for (auto f = ch->begin(); f != ch->end(); ++f) {
                // An "enabled" that isn't a boolean goes on as a field and is looked up by that
                // name in the check.
                if (f.key() == "enabled" && f->is_boolean()) {
                    comp->enabled = f->get<bool>();
                    continue;
                }
                FieldAssign assign{f.key(), *f, At(cat, f.key()), &outer};
                // Replacing the whole entry keeps one value for a field and takes over the new
                // file and scope: a template's 2 overridden with 5 leaves just the 5, and a
                // reference is then looked up in the placing file.
                auto same = std::find_if(comp->fields.begin(), comp->fields.end(),
                                         [&](const FieldAssign& a) { return a.name == f.key(); });
                if (same != comp->fields.end()) *same = std::move(assign);
                else comp->fields.push_back(std::move(assign));
            }
        }
    }
}

}  // namespace hw::loader
