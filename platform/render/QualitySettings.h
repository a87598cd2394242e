#pragma once
// Graphics quality levels, indexed from 0 (lowest). The renderer reads the
// current level's settings. Out-of-range levels are refused with an error.

#include <string>
#include <vector>

namespace hw {

struct QualityLevel {
    std::string name;
    int antiAliasing = 0;      // samples: 0, 2, 4 or 8
    bool shadows = true;
    float shadowDistance = 40;
    int pixelLightCount = 1;
    float renderScale = 1;     // fraction of the screen's pixels drawn
    int shadowResolution = 2048;  // texels along each side of the sun's shadow map
    // Filtered reads of the shadow map a pixel: 1 (a 2x2 block, harder edges) or 4 (4x4).
    int shadowFilterTaps = 4;
    int anisotropy = 1;        // texels a grazing look at a floor averages: 1 (plain), 2, 4, 8 or 16;
                               // from Medium up by default (a software rasteriser pays about
                               // double for the floors drawn so)
};

class QualitySettings {
public:
    // Six levels by default: Very Low, Low, Medium, High, Very High, Ultra; starts at 2.
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const QualityLevel& current();
    // Replaces the list (from the settings file, say); an empty list is refused.
    static bool SetLevels(std::vector<QualityLevel> levels, int current);
    static void Reset();
};

}  // namespace hw
