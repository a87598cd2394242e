#pragma once
// A scene's own settings, as its file gives them. The loader only keeps the
// values; rendering reads them when the scene becomes active.

#include <string>
#include <utility>
#include <vector>

#include "platform/math/Color.h"

namespace hw {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float density = 0.01f;
    float start = 0;
    float end = 300;
};

struct SceneSettings {
    // The name the scene goes by; empty: its build-list name or file name.
    std::string name;
    Color ambientColor{0.212f, 0.227f, 0.259f, 1};
    float ambientIntensity = 1;
    FogSettings fog;
    std::string skyMaterial;  // an asset path; empty for none
    // Layer names the scene gives, applied when it is built.
    std::vector<std::pair<int, std::string>> layerNames;
};

}  // namespace hw
