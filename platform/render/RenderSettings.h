#pragma once
// The scene's lighting surroundings: ambient light, fog and the sky. One set
// for the whole game, as in mature engines: Apply() takes a scene's own
// settings when it becomes active, Reset() returns to the defaults.

#include <memory>

#include "platform/loader/SceneSettings.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace hw {

class RenderSettings {
public:
    static Color ambientLight() { return S().ambientLight; }
    static void SetAmbientLight(Color c) { S().ambientLight = c; }
    static float ambientIntensity() { return S().ambientIntensity; }
    static void SetAmbientIntensity(float v) { S().ambientIntensity = v; }

    static bool fog() { return S().fog; }
    static void SetFog(bool on) { S().fog = on; }
    static Color fogColor() { return S().fogColor; }
    static void SetFogColor(Color c) { S().fogColor = c; }
    static FogMode fogMode() { return S().fogMode; }
    static void SetFogMode(FogMode m) { S().fogMode = m; }
    static float fogDensity() { return S().fogDensity; }
    // Densities below 0 become 0.
    static void SetFogDensity(float d) { S().fogDensity = d < 0 ? 0 : d; }
    static float fogStartDistance() { return S().fogStart; }
    static void SetFogStartDistance(float d) { S().fogStart = d; }
    static float fogEndDistance() { return S().fogEnd; }
    static void SetFogEndDistance(float d) { S().fogEnd = d; }

    // The sky drawn behind everything by cameras that clear to the skybox; may be null.
    static const std::shared_ptr<Material>& skybox() { return S().skybox; }
    static void SetSkybox(std::shared_ptr<Material> m) { S().skybox = std::move(m); }

    static void Reset() { S() = State{}; }
    // Takes a scene file's settings; a sky material that cannot be loaded is
    // logged and leaves no sky.
    static void Apply(const SceneSettings& scene);

private:
    struct State {
        Color ambientLight{0.212f, 0.227f, 0.259f, 1};
        float ambientIntensity = 1;
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1};
        FogMode fogMode = FogMode::ExponentialSquared;
        float fogDensity = 0.01f;
        float fogStart = 0;
        float fogEnd = 300;
        std::shared_ptr<Material> skybox;
    };
    static State& S() {
        static State state;
        return state;
    }
};

}  // namespace hw
