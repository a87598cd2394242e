/*
 * Answers questions about registered types by walking the data that registration left behind.
 * Fields and methods are stored per type, so look-ups follow the base chain from the derived type
 * upwards, while AllFields() gathers it from the root down. TypeDesc keeps a C++ type index and
 * resolves it through the registry on demand.
 */
#include "platform/objects/TypeInfo.h"

#include "platform/objects/TypeRegistry.h"

namespace hw {

// names and values are parallel, so names[i] belongs to values[i] and both must have the same
// length.
std::optional<int> EnumInfo::ValueOf(const std::string& enumerator) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == enumerator) return values[i];
    return std::nullopt;
}

// Where two enumerators share a value, the one listed first is returned.
const std::string* EnumInfo::NameOf(int value) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return &names[i];
    return nullptr;
}

// Looks the type up without registering it, so the result is null until something has asked for
// that type through Get().
const TypeInfo* TypeDesc::Type() const {
    return cppType ? TypeRegistry::Find(*cppType) : nullptr;
}

const EnumInfo* TypeDesc::Enum() const {
    return cppType ? FindEnumInfo(*cppType) : nullptr;
}

std::string TypeDesc::Describe() const {
    switch (kind) {
        case ValueKind::None: return "nothing";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Vector2: return "Vector2";
        case ValueKind::Vector3: return "Vector3";
        case ValueKind::Vector4: return "Vector4";
        case ValueKind::Quaternion: return "Quaternion";
        case ValueKind::Color: return "Color";
        case ValueKind::Enum: {
            const EnumInfo* e = Enum();
            return e ? "enum " + e->name : "enum";
        }
        case ValueKind::Object: return "object reference";
        case ValueKind::Component: {
            const TypeInfo* t = Type();
            return t ? t->name + " reference" : "component reference";
        }
        case ValueKind::Asset: return assetKind.empty() ? "asset" : assetKind + " asset";
        // Nested lists recurse: a list of lists of float reads "list of list of float".
        case ValueKind::List: return "list of " + (element ? element->Describe() : "?");
        case ValueKind::Any: return "any value";
        case ValueKind::Record: {
            const TypeInfo* t = Type();
            return t ? t->name : "record";
        }
    }
    return "?";
}

// The pointers lead into the fields vectors of this type and its bases, so they hold only as long
// as no field is added to those.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->AllFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

// The most derived match wins. A field that reuses a base field's name hides it here, although
// AllFields() lists both.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

// Compares addresses, which works because a type has one TypeInfo. A type counts as itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

}  // namespace hw
