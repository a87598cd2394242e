#pragma once
// Runtime descriptions of registered types: their fields in declared order
// and their methods callable by name. One registration serves scene loading,
// cloning, delayed calls, messages, event lists, validation and the console.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/objects/Value.h"

namespace hw {

class Component;
class TypeInfo;

enum class ValueKind {
    None,
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Enum,
    Object,     // a scene object
    Component,  // a component of `Type()` or derived
    Asset,      // an asset named by path, of `assetKind`
    List,
    Record,  // a registered plain struct
    Any,     // any value (an event entry's argument)
};

struct EnumInfo {
    std::string name;
    std::vector<std::string> names;
    std::vector<int> values;

    std::optional<int> ValueOf(const std::string& enumerator) const;
    const std::string* NameOf(int value) const;
};

void RegisterEnumInfo(std::type_index type, EnumInfo info);
const EnumInfo* FindEnumInfo(std::type_index type);

struct TypeDesc {
    ValueKind kind = ValueKind::None;
    std::optional<std::type_index> cppType;   // Component, Record, Enum
    std::shared_ptr<const TypeDesc> element;  // List
    std::string assetKind;                    // Asset

    const TypeInfo* Type() const;  // Component and Record kinds
    const EnumInfo* Enum() const;
    std::string Describe() const;
};

struct FieldInfo {
    std::string name;
    TypeDesc type;
    // The pointer is the Component* for component types, the struct itself for records.
    std::function<Value(const void*)> get;
    std::function<bool(void*, const Value&)> set;  // false: the value has the wrong kind
    bool required = false;                         // a reference the component assumes present
    bool readOnly = false;                         // a derived value: shown, never stored or copied
};

struct MethodInfo {
    std::string name;
    TypeDesc arg;  // kind None: takes no argument
    TypeDesc result;
    // Returns false, calling nothing, when the argument has the wrong kind.
    std::function<bool(void*, const Value& arg, Value& result)> call;
};

// Hooks a component type overrides; the world calls only those.
enum HookBits : std::uint32_t {
    kHookAwake = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookStart = 1u << 2,
    kHookUpdate = 1u << 3,
    kHookLateUpdate = 1u << 4,
    kHookOnDisable = 1u << 5,
    kHookOnDestroy = 1u << 6,
    kHookOnGUI = 1u << 7,
    kHookOnTriggerEnter = 1u << 8,
    kHookOnTriggerStay = 1u << 9,
    kHookOnTriggerExit = 1u << 10,
    kHookOnCollisionEnter = 1u << 11,
};

class TypeInfo {
public:
    std::string name;
    std::type_index cppType{typeid(void)};
    const TypeInfo* base = nullptr;
    // Dense, in order of registration: what look-ups by kind index their answers by.
    std::size_t index = 0;
    bool isComponent = false;
    std::uint32_t hooks = 0;
    std::function<std::unique_ptr<Component>()> create;  // components only
    std::vector<FieldInfo> fields;                       // own fields, declared order
    std::vector<MethodInfo> methods;                     // own methods
    std::vector<std::type_index> requiredSingletons;     // managers reached through slots

    // Writes through registered fields and calls of registered methods (scene files,
    // copies, event lists, delayed calls, the console), counted.
    static inline std::uint64_t reflectedEdits = 0;

    // Base type's fields first, then this type's, each in declared order.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(const std::string& fieldName) const;
    // Searches this type, then its bases.
    const MethodInfo* FindMethod(const std::string& methodName) const;
    bool IsA(const TypeInfo& other) const;
};

}  // namespace hw
