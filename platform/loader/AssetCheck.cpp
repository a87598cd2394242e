/*
 * Keeps one probe per asset type in a single table; adding a type again replaces its probe.
 */
#include "platform/loader/AssetCheck.h"

#include <unordered_map>

namespace hw {
namespace {

// A function-local static is built on first use, so registration may run during static
// initialisation.
std::unordered_map<std::type_index, AssetProbe>& Probes() {
    static std::unordered_map<std::type_index, AssetProbe> probes;
    return probes;
}

}  // namespace

void AddAssetProbe(std::type_index type, AssetProbe probe) { Probes()[type] = std::move(probe); }

const AssetProbe* FindAssetProbe(std::type_index type) {
    auto it = Probes().find(type);
    return it == Probes().end() ? nullptr : &it->second;
}

}  // namespace hw
