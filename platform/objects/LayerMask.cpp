/*
 * Translates between layer names and bit positions through one table of 32 strings shared by the
 * whole program. An empty string marks an unnamed layer. Renaming does not touch existing masks,
 * which hold only bits.
 */
#include "platform/objects/LayerMask.h"

#include <array>

#include "platform/log/Debug.h"

namespace hw {
namespace {

// Built on first use, so it is ready even when called during static initialisation.
std::array<std::string, LayerMask::kCount>& Names() {
    static std::array<std::string, LayerMask::kCount> names = [] {
        std::array<std::string, LayerMask::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

// Index 3 is left open among the first six. Negative indices also count as fixed, so the range is
// checked separately.
bool Fixed(int layer) {
    return layer <= 5 && layer != 3;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    auto& names = Names();
    // Names are not kept unique; with duplicates the lowest index wins.
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Debug::LogWarning("Layer mask names an unknown layer '" + std::string(n) + "'");
            continue;
        }
        mask.value |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || Fixed(layer)) {
        Debug::LogError("Layer " + std::to_string(layer) + " cannot be named '" + name + "'");
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

void LayerMask::ResetNames() {
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (!Fixed(i)) names[static_cast<size_t>(i)].clear();
}

}  // namespace hw
