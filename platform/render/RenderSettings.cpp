/*
 * Overwrites every field of the game-wide lighting state with the scene's, so nothing carries over
 * from the previous scene.
 */
#include "platform/render/RenderSettings.h"

namespace hw {

void RenderSettings::Apply(const SceneSettings& scene) {
    State& s = S();
    s.ambientLight = scene.ambientColor;
    s.ambientIntensity = scene.ambientIntensity;
    s.fog = scene.fog.enabled;
    s.fogColor = scene.fog.color;
    s.fogMode = scene.fog.mode;
    s.fogDensity = scene.fog.density < 0 ? 0 : scene.fog.density;
    s.fogStart = scene.fog.start;
    s.fogEnd = scene.fog.end;
    // An empty path means no sky.
    s.skybox = scene.skyMaterial.empty() ? nullptr : Material::Load(scene.skyMaterial);
}

}  // namespace hw
