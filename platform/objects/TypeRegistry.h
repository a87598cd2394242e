#pragma once
// The registry of types by name. A type registers itself the first time it is
// asked for (TypeRegistry::Get<T>()); each subsystem's registration list asks
// for all of its types at start-up so scene files can name them.
//
// A registered type may define
//     using Super = BaseType;                 (defaults to Component / none)
//     static void Bind(TypeBuilder<T>& b);    (its fields and methods)
// Its name is the class name without namespaces.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/objects/TypeInfo.h"

namespace hw {

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Get();

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static std::vector<const TypeInfo*> All();

    // Strips namespaces and template arguments from a demangled name.
    static std::string ShortName(const char* mangled);

private:
    template <class T>
    static const TypeInfo& Build();
    static TypeInfo& Add(std::type_index type, std::string name);
};

// Registers an enumeration's names in order of value (0, 1, 2, ...).
template <class E>
void RegisterEnum(std::string name, std::vector<std::string> names) {
    EnumInfo info;
    info.name = std::move(name);
    for (size_t i = 0; i < names.size(); ++i) info.values.push_back(static_cast<int>(i));
    info.names = std::move(names);
    RegisterEnumInfo(typeid(E), std::move(info));
}

}  // namespace hw
