/*
 * Compile-time converters between typed C++ fields and Value. The compiler picks a specialisation
 * by type: Desc describes the expected kind, ToValue writes the field out and FromValue reads it
 * back. Lists recurse into the traits of their element, records go through their registered
 * TypeInfo, and objects travel as ids that are looked up again on reading. A FromValue that
 * returns false leaves its output as it was.
 */
#pragma once
// How a C++ field type maps to a Value. Specialise FieldTraits for new field
// types (asset handles, say) beside the type.

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"
#include "platform/objects/Ref.h"
#include "platform/objects/TypeInfo.h"

namespace hw {

// Declared only, so that a type can name TypeBuilder in its Bind signature without the full
// definition.
template <class T>
class TypeBuilder;

// Fallback for types with no mapping. The unnamed second parameter exists so that partial
// specialisations can switch themselves on with enable_if; code tests supported before using the
// other members, which are absent here.
template <class T, class = void>
struct FieldTraits {
    static constexpr bool supported = false;
};

// Shared half for types that Value can be constructed from directly; the specialisation adds Desc
// and FromValue.
template <class T>
struct ScalarTraits {
    static constexpr bool supported = true;
    static Value ToValue(const T& v) { return Value(v); }
};

template <>
struct FieldTraits<bool> : ScalarTraits<bool> {
    static TypeDesc Desc() { return {ValueKind::Bool, {}, {}, {}}; }
    static bool FromValue(const Value& v, bool& out) {
        if (auto* b = v.As<bool>()) return out = *b, true;
        // Integers are accepted too, any non-zero one being true: 2 reads as true, 0 as false. A
        // double or a string is refused.
        if (auto* i = v.As<std::int64_t>()) return out = *i != 0, true;
        return false;
    }
};

template <>
struct FieldTraits<int> : ScalarTraits<int> {
    static TypeDesc Desc() { return {ValueKind::Int, {}, {}, {}}; }
    static bool FromValue(const Value& v, int& out);
};

template <>
struct FieldTraits<float> : ScalarTraits<float> {
    static TypeDesc Desc() { return {ValueKind::Float, {}, {}, {}}; }
    static bool FromValue(const Value& v, float& out);
};

template <>
struct FieldTraits<std::string> : ScalarTraits<std::string> {
    static TypeDesc Desc() { return {ValueKind::String, {}, {}, {}}; }
    static bool FromValue(const Value& v, std::string& out) {
        if (auto* s = v.As<std::string>()) return out = *s, true;
        return false;
    }
};

// Declares the traits of a type that has a ValueKind of its own; the FromValue bodies are in
// FieldTraits.cpp. Value must be constructible from the type.
#define HW_PLAIN_FIELD(Type, Kind)                                       \
    template <>                                                          \
    struct FieldTraits<Type> : ScalarTraits<Type> {                      \
        static TypeDesc Desc() { return {ValueKind::Kind, {}, {}, {}}; } \
        static bool FromValue(const Value& v, Type& out);                \
    };
HW_PLAIN_FIELD(Vector2, Vector2)
HW_PLAIN_FIELD(Vector3, Vector3)
HW_PLAIN_FIELD(Vector4, Vector4)
HW_PLAIN_FIELD(Quaternion, Quaternion)
HW_PLAIN_FIELD(Color, Color)
#undef HW_PLAIN_FIELD

// A layer mask is written as its bits (an int) or as a list of layer names.
template <>
struct FieldTraits<LayerMask> {
    static constexpr bool supported = true;
    static TypeDesc Desc() { return {ValueKind::Int, {}, {}, {}}; }
    // Widened to 64 bits first, so a mask with the top bit set stays positive: layer 31 alone is
    // written as 2147483648.
    static Value ToValue(const LayerMask& m) { return Value(static_cast<std::int64_t>(m.value)); }
    static bool FromValue(const Value& v, LayerMask& out);
};

// A field that is itself a Value takes whatever it is given, so reading cannot fail.
template <>
struct FieldTraits<Value> {
    static constexpr bool supported = true;
    static TypeDesc Desc() { return {ValueKind::Any, {}, {}, {}}; }
    static Value ToValue(const Value& v) { return v; }
    static bool FromValue(const Value& v, Value& out) { return out = v, true; }
};

// Enums are written as numbers but read from a number or a name. The EnumInfo registered for E
// supplies the names.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool supported = true;
    static TypeDesc Desc() { return {ValueKind::Enum, std::type_index(typeid(E)), {}, {}}; }
    static Value ToValue(const E& v) { return Value(static_cast<int>(v)); }
    static bool FromValue(const Value& v, E& out) {
        if (auto* i = v.As<std::int64_t>()) {
            const EnumInfo* info = FindEnumInfo(typeid(E));
            // With a registered enum the number must be one of its named values, so a combination
            // of flags without a name of its own is refused. An unregistered enum takes the number
            // unchecked.
            if (info && !info->NameOf(static_cast<int>(*i))) return false;
            out = static_cast<E>(*i);
            return true;
        }
        if (auto* s = v.As<std::string>()) {
            const EnumInfo* info = FindEnumInfo(typeid(E));
            // Without registered names there is nothing to match the text against, so a name fails
            // here even though a number would pass.
            if (!info) return false;
            auto value = info->ValueOf(*s);
            if (!value) return false;
            out = static_cast<E>(*value);
            return true;
        }
        return false;
    }
};

namespace detail {
// The first live component on `object` (a scene object) that `matches`, or null.
Component* ComponentOnObject(Object* object, bool (*matches)(const Component*));

// Resolves a link to a live object of type T (a scene object or a component).
template <class T>
T* ResolveLink(const Value& v, bool& ok) {
    // The flag separates the two meanings of a null result: ok true is a valid empty link, ok
    // false is a value that does not fit. Callers must test ok, not the pointer.
    ok = false;
    if (v.IsNone()) return ok = true, nullptr;
    const ObjectLink* link = v.As<ObjectLink>();
    if (!link) return nullptr;
    // Id 0 is how a null pointer is written, so it reads back as none.
    if (link->id == 0) return ok = true, nullptr;
    Object* o = Object::FindById(link->id);
    if (!o) return ok = true, nullptr;  // a dead target reads as none, like the handle would
    if constexpr (std::is_base_of_v<Component, T>) {
        // A link to an object stands for that object's component of the field's type.
        if (!dynamic_cast<Component*>(o)) {
            // Only objects that are not components get here. If none of its live components is a
            // T, the link is an error, not an empty reference.
            Component* c = ComponentOnObject(
                o, [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; });
            ok = c != nullptr;
            return static_cast<T*>(c);
        }
    }
    // A link straight to a component must already be a T; its siblings are not searched.
    T* t = dynamic_cast<T*>(o);
    ok = t != nullptr;
    return t;
}

// Component types keep their C++ type in the description so that fields can be told apart; other
// objects are described by kind alone.
template <class T>
TypeDesc ObjectDesc() {
    if constexpr (std::is_base_of_v<Component, T>)
        return {ValueKind::Component, std::type_index(typeid(T)), {}, {}};
    else
        return {ValueKind::Object, {}, {}, {}};
}
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr bool supported = true;
    static TypeDesc Desc() { return detail::ObjectDesc<T>(); }
    // Only the id is stored, so the Value neither owns the target nor keeps it alive.
    static Value ToValue(const Ref<T>& r) { return Value(ObjectLink{r.Id()}); }
    static bool FromValue(const Value& v, Ref<T>& out) {
        bool ok = false;
        T* t = detail::ResolveLink<T>(v, ok);
        if (ok) out = Ref<T>(t);
        return ok;
    }
};

// Raw pointers serve as method arguments only (a call's argument lives for the call).
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr bool supported = true;
    static TypeDesc Desc() { return detail::ObjectDesc<T>(); }
    static Value ToValue(T* const& p) { return Value(ObjectLink{p ? p->GetInstanceID() : 0}); }
    static bool FromValue(const Value& v, T*& out) {
        bool ok = false;
        T* t = detail::ResolveLink<T>(v, ok);
        if (ok) out = t;
        return ok;
    }
};

// Exists only when the element type is supported, so support carries through nesting:
// vector<vector<int>> works because vector<int> does.
template <class E>
struct FieldTraits<std::vector<E>, std::enable_if_t<FieldTraits<E>::supported>> {
    static constexpr bool supported = true;
    static TypeDesc Desc() {
        TypeDesc d{ValueKind::List, {}, {}, {}};
        // The element description sits behind a shared pointer because TypeDesc cannot contain
        // itself by value.
        d.element = std::make_shared<TypeDesc>(FieldTraits<E>::Desc());
        return d;
    }
    static Value ToValue(const std::vector<E>& v) {
        ValueList list;
        list.reserve(v.size());
        for (const E& e : v) list.push_back(FieldTraits<E>::ToValue(e));
        return Value(std::move(list));
    }
    static bool FromValue(const Value& v, std::vector<E>& out) {
        const ValueList* list = v.As<ValueList>();
        if (!list) return false;
        std::vector<E> result(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            // Read into a plain local because vector<bool> has no bool& to hand out. One bad
            // element rejects the whole list, and the output is replaced only after all have been
            // read.
            E e{};
            if (!FieldTraits<E>::FromValue((*list)[i], e)) return false;
            result[i] = std::move(e);
        }
        out = std::move(result);
        return true;
    }
};

// A record is a class with a static Bind taking its TypeBuilder. Object types are excluded even if
// they have one, since they are held by link and not by value.
template <class T>
concept RecordType =
    std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires(TypeBuilder<T> & b) {
    T::Bind(b);
};

Value RecordToValue(const TypeInfo& type, const void* record);
bool RecordFromValue(const TypeInfo& type, const Value& v, void* record);

template <class T>
const TypeInfo& RecordTypeOf();

template <RecordType T>
struct FieldTraits<T> {
    static constexpr bool supported = true;
    static TypeDesc Desc() { return {ValueKind::Record, std::type_index(typeid(T)), {}, {}}; }
    static Value ToValue(const T& v) { return RecordToValue(RecordTypeOf<T>(), &v); }
    static bool FromValue(const Value& v, T& out) {
        // Reading starts from a copy of the current record, so a failure halfway through the
        // fields cannot leave the caller with a half-updated one.
        T tmp = out;
        if (!RecordFromValue(RecordTypeOf<T>(), v, &tmp)) return false;
        out = std::move(tmp);
        return true;
    }
};

}  // namespace hw

// Field code handles scene objects everywhere; the class comes after the traits
// because its own header needs them.
#include "platform/objects/SceneObject.h"
