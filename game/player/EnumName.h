#pragma once
// EnumName: an enumerator's registered name, the text the player sees and the task chain
// matches. What is registered is the list of names kept beside the enum (EnumNames.h), so
// the two can never drift apart.

#include <string>
#include <typeinfo>

#include "platform/log/Debug.h"
#include "platform/objects/TypeInfo.h"

namespace game {

// An unregistered enumeration or value logs an error and reads as its number.
template <class E>
std::string EnumName(E value) {
    int n = static_cast<int>(value);
    if (const hw::EnumInfo* info = hw::FindEnumInfo(typeid(E)))
        if (const std::string* name = info->NameOf(n)) return *name;
    hw::Debug::LogError("no registered name for enumerator " + std::to_string(n));
    return std::to_string(n);
}

}  // namespace game
