/*
 * Holds the process-wide tables of types and enumerations and converts plain structs to and from
 * Value with them. Add() owns the TypeInfo in the table by type and files a bare pointer under its
 * name, so both look-ups return the same object. The record functions use the field entries' get
 * and set without knowing the struct's C++ type.
 */
#include "platform/objects/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/log/Debug.h"
#include "platform/objects/FieldTraits.h"

namespace hw {
namespace {

struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    // std::less<> lets Find() search with a string_view without building a std::string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, EnumInfo> enums;
};

// Created on first use, so registration also works from another file's static initializers.
Registry& Reg() {
    static Registry registry;
    return registry;
}

}  // namespace

TypeInfo& TypeRegistry::Add(std::type_index type, std::string name) {
    auto& reg = Reg();
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = type;
    // Taken before the insertion, so the first type gets 0 and the next gets 1.
    info->index = reg.byType.size();
    TypeInfo& ref = *info;
    reg.byType[type] = std::move(info);
    auto [it, inserted] = reg.byName.emplace(name, &ref);
    // The name stays with the first type. The second can still be found by its type, but not by
    // name or through All().
    if (!inserted) Debug::LogError("Two registered types share the name " + name);
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& reg = Reg();
    auto it = reg.byName.find(name);
    return it == reg.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& reg = Reg();
    auto it = reg.byType.find(type);
    return it == reg.byType.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Reg().byName) out.push_back(info);
    return out;
}

std::string TypeRegistry::ShortName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Template arguments go first, since they may contain "::" themselves: "hw::Box<hw::Item>"
    // becomes "hw::Box" and then "Box".
    auto lt = full.find('<');
    if (lt != std::string::npos) full.resize(lt);
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void RegisterEnumInfo(std::type_index type, EnumInfo info) {
    Reg().enums[type] = std::move(info);
}

const EnumInfo* FindEnumInfo(std::type_index type) {
    auto& enums = Reg().enums;
    auto it = enums.find(type);
    return it == enums.end() ? nullptr : &it->second;
}

Value RecordToValue(const TypeInfo& type, const void* record) {
    ValueRecord r;
    // Read-only properties are included, as their get works like any other.
    for (const FieldInfo* f : type.AllFields()) {
        r.names.push_back(f->name);
        r.values.push_back(f->get(record));
    }
    return Value(std::move(r));
}

bool RecordFromValue(const TypeInfo& type, const Value& v, void* record) {
    const ValueRecord* r = v.As<ValueRecord>();
    if (!r) return false;
    // Fields the value does not name keep their contents. An unknown name or a wrong kind stops
    // the loop, and the fields set before it keep their new values.
    for (size_t i = 0; i < r->names.size(); ++i) {
        const FieldInfo* f = type.FindField(r->names[i]);
        if (!f || !f->set(record, r->values[i])) return false;
    }
    return true;
}

}  // namespace hw
