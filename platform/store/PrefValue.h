#pragma once
// One saved setting, and the whole set of them as the store holds it in memory.

#include <string>
#include <unordered_map>
#include <variant>

namespace hw {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::unordered_map<std::string, PrefValue>;

}  // namespace hw
