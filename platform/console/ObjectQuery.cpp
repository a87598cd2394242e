/*
 * Turns the console's text names into live objects, components and fields, then reads, writes or
 * calls what they name. FindObject picks the object; Get and Set follow a dotted field through
 * Resolve, whose Hop says whether the path ended on a component or on an object, and treat the two
 * apart. Call looks up its component directly, without dotted paths. Parse brings JSON text in,
 * using FindObject again for references, and Format turns values back into one line. Failures
 * return false or null with the reason in `error`, and no object pointer is kept from one call to
 * the next.
 */
#include "platform/console/ObjectQuery.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/loader/ValueText.h"
#include "platform/objects/MethodCall.h"
#include "platform/objects/World.h"

namespace hw {
namespace {

// Empty pieces are kept: "a..b" gives "a", "" and "b", and an empty string gives one empty piece.
// The result is therefore never empty, which lets callers take parts[0] and parts.back()
// unchecked.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// Leaves out objects on their way to destruction, which could otherwise make a name look
// ambiguous.
bool Usable(const SceneObject& o) { return !o.isDestroying(); }

TypeDesc Plain(ValueKind kind) { return {kind, {}, {}, {}}; }

// Fields hold floats: seven digits say all they have ("1.6", not "1.60000002").
std::string Num(double d) {
    // Ample for %.7g: sign, seven digits, point and exponent stay well under 32 characters.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", d);
    return buf;
}

std::string Nums(std::initializer_list<float> v) {
    std::string out = "[";
    // `out` is longer than the opening bracket from the second number on, which is when a comma is
    // due.
    for (float f : v) out += (out.size() > 1 ? ", " : "") + Num(f);
    return out + "]";
}

}  // namespace

// Where a dotted path ends: a component's field, or a property of an object.
struct ObjectQuery::Hop {
    Component* component = nullptr;
    SceneObject* object = nullptr;
    // The last part of the path, not yet looked up; Get and Set check that it exists.
    std::string field;
};

// Built from the object upwards, each parent put in front: "Panel", then "Canvas/Panel".
// FindObject reads the same form.
std::string ObjectQuery::PathOf(const SceneObject& object) {
    std::string path = object.name();
    for (Transform* p = object.transform()->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

SceneObject* ObjectQuery::FindObject(const std::string& spec, std::string& error) const {
    // A lone "@" is too short for a type and is looked up as an ordinary name.
    if (spec.size() > 1 && spec[0] == '@') {
        const TypeInfo* type = TypeRegistry::Find(spec.substr(1));
        if (!type || !type->isComponent) {
            error = "no component type '" + spec.substr(1) + "'";
            return nullptr;
        }
        // With several carriers, the order of AllObjects decides. Inactive ones are passed over
        // here, though a path or a name can reach them.
        for (const auto& o : world_.AllObjects())
            if (Usable(*o) && o->activeInHierarchy() && o->GetComponent(*type)) return o.get();
        error = "no active object has a " + type->name;
        return nullptr;
    }
    std::vector<SceneObject*> matches;
    if (spec.find('/') != std::string::npos) {
        // One leading slash is dropped. It still has a use: "/Canvas" means a root of that name,
        // while "Canvas" is searched for at every depth.
        auto parts = Split(spec[0] == '/' ? spec.substr(1) : spec, '/');
        for (SceneObject* root : world_.RootObjects()) {
            if (root->name() != parts[0]) continue;
            Transform* t = root->transform();
            // Goes down one name at a time and stops at the first that is missing. Roots may share
            // a name, so each is tried and adds at most one match.
            for (size_t i = 1; t && i < parts.size(); ++i) t = t->Find(parts[i]);
            if (t) matches.push_back(t->gameObject());
        }
    } else {
        for (const auto& o : world_.AllObjects())
            if (Usable(*o) && o->name() == spec) matches.push_back(o.get());
    }
    // Two matches with one active give the active one. Three with two active are an error, and the
    // message counts all three. A single match is returned below even if inactive, so a hidden
    // panel can still be named.
    if (matches.size() > 1) {
        std::vector<SceneObject*> active;
        for (SceneObject* o : matches)
            if (o->activeInHierarchy()) active.push_back(o);
        if (active.size() == 1) return active.front();
        error = "'" + spec + "' names " + std::to_string(matches.size()) +
                " objects; use a path from the root or @Type";
        return nullptr;
    }
    if (matches.empty()) {
        error = "no object '" + spec + "'";
        return nullptr;
    }
    return matches.front();
}

Component* ObjectQuery::FindComponent(SceneObject& object, const std::string& type,
                                      std::string& error) const {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || !info->isComponent) {
        error = "no component type '" + type + "'";
        return nullptr;
    }
    Component* c = object.GetComponent(*info);
    if (!c) {
        error = PathOf(object);
        error.insert(0, 1, '\'');
        error += "' has no ";
        error += type;
    }
    return c;
}

// Follows all parts but the last as references. For "Text_Money.text" the loop runs once: it reads
// the reference Text_Money, makes its target the new `last`, and leaves "text" as the field.
bool ObjectQuery::Resolve(SceneObject& object, const std::string& component,
                          const std::string& field, Hop& last, std::string& error) const {
    last = {};
    if (component == "SceneObject") last.object = &object;
    else if (!(last.component = FindComponent(object, component, error))) return false;
    auto parts = Split(field, '.');
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        Value v;
        TypeDesc desc;
        // A copy, because `last` is overwritten with the target before the next round.
        Hop here = last;
        here.field = parts[i];
        // An object's own properties are plain values, so a path can end on one but not pass
        // through it.
        if (!here.component) {
            error = "SceneObject." + parts[i] + " leads nowhere";
            return false;
        }
        const FieldInfo* f = here.component->GetType().FindField(parts[i]);
        if (!f) {
            error = here.component->GetType().name + " has no field '" + parts[i] + "'";
            return false;
        }
        v = f->get(static_cast<const void*>(here.component));
        const ObjectLink* link = v.As<ObjectLink>();
        // Links hold ids, not pointers. An id of 0 and an id whose object is no longer found both
        // end as "is not set".
        Object* target = link && link->id ? Object::FindById(link->id) : nullptr;
        if (!target) {
            error = here.component->GetType().name + "." + parts[i] +
                    (link ? " is not set" : " is not a reference");
            return false;
        }
        last = {};
        // A component target lets the path go on through its fields; an object target allows one
        // more part, a property of its own.
        if (auto* c = dynamic_cast<Component*>(target)) last.component = c;
        else last.object = dynamic_cast<SceneObject*>(target);
    }
    last.field = parts.back();
    return true;
}

namespace {

bool HasCoordinates(const Value& v) {
    return v.As<Vector2>() || v.As<Vector3>() || v.As<Vector4>() || v.As<Quaternion>() || v.As<Color>();
}

// One coordinate of a vector or colour value, by its letter; false when it has none.
bool Coordinate(const Value& v, char axis, double& out) {
    auto pick = [&](std::initializer_list<float> xs, const char* letters) {
        const char* at = std::strchr(letters, axis);
        // strchr also matches the string's closing zero, at index 3 for "xyz"; the size test keeps
        // that from reading past the three values.
        if (!at || static_cast<std::size_t>(at - letters) >= xs.size()) return false;
        out = *(xs.begin() + (at - letters));
        return true;
    };
    if (const auto* p = v.As<Vector2>()) return pick({p->x, p->y}, "xy");
    if (const auto* p = v.As<Vector3>()) return pick({p->x, p->y, p->z}, "xyz");
    if (const auto* p = v.As<Vector4>()) return pick({p->x, p->y, p->z, p->w}, "xyzw");
    if (const auto* p = v.As<Quaternion>()) return pick({p->x, p->y, p->z, p->w}, "xyzw");
    if (const auto* p = v.As<Color>()) return pick({p->r, p->g, p->b, p->a}, "rgba");
    return false;
}

}  // namespace

bool ObjectQuery::Get(SceneObject& object, const std::string& component, const std::string& field,
                      Value& out, TypeDesc& desc, std::string& error) const {
    // "position.y": a coordinate, so that a test can hold one to a bound.
    const std::size_t dot = field.rfind('.');
    // True when exactly one letter follows the last dot: "position.y" has its dot at 8 and a size
    // of 10.
    if (dot != std::string::npos && dot + 2 == field.size() && std::strchr("xyzwrgba", field.back())) {
        Value whole;
        TypeDesc wholeDesc;
        std::string ignored;
        double coordinate = 0;
        // This is only a try, so its error is dropped. If the part before the dot is no vector or
        // colour, say a reference to a component with a field called "x", the full path is read
        // below and gives its own error.
        if (GetWhole(object, component, field.substr(0, dot), whole, wholeDesc, ignored) &&
            HasCoordinates(whole)) {
            // The value has coordinates but not this one, as with "x" of a colour. Reading the
            // full path instead would only give a less helpful error.
            if (!Coordinate(whole, field.back(), coordinate)) {
                error = component + "." + field.substr(0, dot) + " has no coordinate '" + field.back() + "'";
                return false;
            }
            out = Value(coordinate);
            desc = Plain(ValueKind::Float);
            return true;
        }
    }
    return GetWhole(object, component, field, out, desc, error);
}

// Reads the field the path ends on, with no splitting into coordinates. `out` and `desc` are
// filled on success only.
bool ObjectQuery::GetWhole(SceneObject& object, const std::string& component, const std::string& field,
                           Value& out, TypeDesc& desc, std::string& error) const {
    Hop hop;
    if (!Resolve(object, component, field, hop, error)) return false;
    if (hop.object) {
        SceneObject& o = *hop.object;
        // The comma operator fills both outputs and then returns true.
        if (hop.field == "name") return out = Value(o.name()), desc = Plain(ValueKind::String), true;
        if (hop.field == "tag") return out = Value(o.tag()), desc = Plain(ValueKind::String), true;
        if (hop.field == "layer") return out = Value(o.layer()), desc = Plain(ValueKind::Int), true;
        if (hop.field == "activeSelf") return out = Value(o.activeSelf()), desc = Plain(ValueKind::Bool), true;
        if (hop.field == "activeInHierarchy")
            return out = Value(o.activeInHierarchy()), desc = Plain(ValueKind::Bool), true;
        error = "SceneObject has no field '" + hop.field +
                "' (name, tag, layer, activeSelf, activeInHierarchy)";
        return false;
    }
    const FieldInfo* f = hop.component->GetType().FindField(hop.field);
    if (!f) {
        error = hop.component->GetType().name + " has no field '" + hop.field + "'";
        return false;
    }
    out = f->get(static_cast<const void*>(hop.component));
    desc = f->type;
    return true;
}

bool ObjectQuery::Parse(const std::string& json, const TypeDesc& desc, Value& out,
                        std::string& error) const {
    // Called by ReadValueText for references in the text. It takes the same specs as the console,
    // so "@Type" works inside a value too.
    auto resolve = [this](const std::string& path, const TypeInfo* component, const TypeDesc& want,
                          ObjectLink& link, std::string& why) {
        SceneObject* o = FindObject(path, why);
        if (!o) return false;
        // A component field named by its object alone means that object's component of the
        // field's type, as in scene files; comparing it with the object would never hold.
        if (!component && want.kind == ValueKind::Component) component = want.Type();
        Object* target = o;
        if (component && !(target = o->GetComponent(*component))) {
            why = "'" + path + "' has no " + component->name;
            return false;
        }
        // The id is stored, and Resolve and Format turn it back into an object when needed.
        link.id = target->GetInstanceID();
        return true;
    };
    return ReadValueText(json, desc, resolve, out, error);
}

// Writes whole fields only. Unlike Get, it has no coordinate case: for "position.y" Resolve would
// try to pass through `position` as a reference and fail.
bool ObjectQuery::Set(SceneObject& object, const std::string& component, const std::string& field,
                      const std::string& json, std::string& error) const {
    Hop hop;
    if (!Resolve(object, component, field, hop, error)) return false;
    Value v;
    if (hop.object) {
        SceneObject& o = *hop.object;
        // The kind is chosen before the name is checked. An unknown name gets Bool here but is
        // refused below before that is used.
        bool isText = hop.field == "name" || hop.field == "tag";
        TypeDesc desc = Plain(isText ? ValueKind::String
                                     : hop.field == "layer" ? ValueKind::Int : ValueKind::Bool);
        // activeInHierarchy can be read but not set, as it also depends on the parents.
        if (hop.field != "name" && hop.field != "tag" && hop.field != "layer" && hop.field != "activeSelf") {
            error = "SceneObject." + hop.field + " cannot be set (name, tag, layer, activeSelf)";
            return false;
        }
        if (!Parse(json, desc, v, error)) return false;
        // A value holds one kind, so at most one of these is non-null, and that one picks the
        // setter.
        const std::string* text = v.As<std::string>();
        const std::int64_t* number = v.As<std::int64_t>();
        const bool* flag = v.As<bool>();
        if (text && hop.field == "name") o.SetName(*text);
        else if (text) o.SetTag(*text);
        else if (number) o.SetLayer(static_cast<int>(*number));
        else if (flag) o.SetActive(*flag);
        return true;
    }
    const FieldInfo* f = hop.component->GetType().FindField(hop.field);
    if (!f || f->readOnly) {
        error = hop.component->GetType().name + (f ? "." + hop.field + " is read-only"
                                                   : " has no field '" + hop.field + "'");
        return false;
    }
    // Parsed before the setter runs, so text that cannot be read leaves the field as it was.
    if (!Parse(json, f->type, v, error)) return false;
    if (!f->set(static_cast<void*>(hop.component), v)) {
        error = hop.component->GetType().name + "." + hop.field + " refused " + json;
        return false;
    }
    return true;
}

bool ObjectQuery::Call(SceneObject& object, const std::string& component, const std::string& method,
                       const std::string& json, Value& result, std::string& error) const {
    // Cleared first, so a caller that reuses its value sees None when the method returns nothing.
    result = Value();
    if (component == "SceneObject") {
        Value v;
        if (method != "SetActive") {
            error = "SceneObject has no method '" + method + "' (SetActive)";
            return false;
        }
        if (!Parse(json.empty() ? "null" : json, Plain(ValueKind::Bool), v, error)) return false;
        if (const bool* flag = v.As<bool>()) object.SetActive(*flag);
        return true;
    }
    Component* c = FindComponent(object, component, error);
    if (!c) return false;
    const MethodInfo* m = c->GetType().FindMethod(method);
    if (!m) {
        error = component + " has no method '" + method + "'";
        return false;
    }
    Value arg;
    // Both mismatches are refused before the call: text for a method that takes none, and no text
    // for one that needs it. `arg` stays None for a method without an argument.
    if (m->arg.kind == ValueKind::None && !json.empty()) {
        error = component + "." + method + " takes no argument";
        return false;
    }
    if (m->arg.kind != ValueKind::None) {
        if (json.empty()) {
            error = component + "." + method + " needs a " + m->arg.Describe();
            return false;
        }
        if (!Parse(json, m->arg, arg, error)) return false;
    }
    if (!CallMethod(*c, *m, arg, &result)) {
        error = component + "." + method + " could not be called (see the log)";
        return false;
    }
    return true;
}

// The description matters for enums and for lists that contain them. With an empty one, as for a
// call's result, an enum prints as its number.
std::string ObjectQuery::Format(const Value& v, const TypeDesc& desc) const {
    if (const ObjectLink* link = v.As<ObjectLink>()) {
        Object* o = link->id ? Object::FindById(link->id) : nullptr;
        if (auto* so = dynamic_cast<SceneObject*>(o)) return PathOf(*so);
        // A component shows as its object's path, so two components on one object print alike.
        if (auto* c = dynamic_cast<Component*>(o)) return PathOf(*c->gameObject());
        return "null";
    }
    const std::int64_t* number = v.As<std::int64_t>();
    const EnumInfo* info = desc.kind == ValueKind::Enum ? desc.Enum() : nullptr;
    // A number the enum has no name for falls through to ToString at the end.
    if (number && info)
        if (const std::string* name = info->NameOf(static_cast<int>(*number))) return *name;
    if (const std::string* s = v.As<std::string>()) {
        std::string out;
        // A line break is written as a backslash and an n, to keep the output on one line.
        for (char c : *s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        return out;
    }
    if (const ValueList* list = v.As<ValueList>()) {
        std::string out = "[";
        // Handed down so that the elements of an enum list print as names as well.
        TypeDesc element = desc.element ? *desc.element : TypeDesc{};
        for (size_t i = 0; i < list->size(); ++i) out += (i ? ", " : "") + Format((*list)[i], element);
        return out + "]";
    }
    if (const double* d = v.As<double>()) return Num(*d);
    if (const Vector2* a = v.As<Vector2>()) return Nums({a->x, a->y});
    if (const Vector3* b = v.As<Vector3>()) return Nums({b->x, b->y, b->z});
    if (const Vector4* c = v.As<Vector4>()) return Nums({c->x, c->y, c->z, c->w});
    if (const Quaternion* q = v.As<Quaternion>()) return Nums({q->x, q->y, q->z, q->w});
    if (const Color* k = v.As<Color>()) return Nums({k->r, k->g, k->b, k->a});
    // What is left, such as plain integers, bools and None.
    return v.ToString();
}

}  // namespace hw
