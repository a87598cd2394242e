#pragma once
// Registers a game enumeration under `name` with the names kept beside it (EnumNames.h).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/objects/TypeRegistry.h"

namespace game {

template <class E, std::size_t N>
void RegisterEnum(std::string name, const std::array<std::string_view, N>& names) {
    hw::RegisterEnum<E>(std::move(name), std::vector<std::string>(names.begin(), names.end()));
}

}  // namespace game
