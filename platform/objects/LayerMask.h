#pragma once
// Layer names (0..31) and masks. Scenes may name more layers; the first few
// are fixed: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace hw {

struct LayerMask {
    std::uint32_t value = 0;

    static constexpr int kCount = 32;
    // Every layer but "Ignore Raycast": what queries use unless told otherwise.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t kEverything = ~0u;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Unknown names are left out with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Set by the scene loader from the scene's layer names; refuses the fixed ones and bad indices.
    static bool SetLayerName(int layer, std::string name);
    static void ResetNames();

    bool Contains(int layer) const {
        return layer >= 0 && layer < kCount && (value & (1u << static_cast<unsigned>(layer)));
    }
};

}  // namespace hw
