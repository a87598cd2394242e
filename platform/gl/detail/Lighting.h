#pragma once
// Inside the renderer only: the lights a camera's meshes get, and the sun's
// shadow map. Lights with negative intensity give none. The brightest
// directional light with shadows on casts them, when the quality level has
// shadows, over the quality level's shadow distance from the camera (at
// most kMaxShadowDistance).
//
// Light is added up linear: the colours of lights and ambient are read as
// sRGB and converted here, once (fog blends in the picture's values). Intensities keep their meaning as multipliers;
// the gains below are the one place the scenes' brightness is tuned to it.

#include <vector>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/MeshPass.h"

namespace hw::gl {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Build();
    // Fills the light set of `view` from the scene's lights, ambient and fog.
    static void GatherLights(ViewContext& view);
    // Draws the shadow casters into the map if the view's sun casts; sets the
    // view's shadow uniforms either way. Leaves the framebuffer unbound.
    void Render(ViewContext& view, MeshPass& meshes, const std::vector<MeshItem>& items);

    // Summed linear, a sun and lamps tuned in sRGB fall short of the brightness they
    // had over the ambient; these bring the rooms and the street back near it.
    static constexpr float kSunGain = 1.6f;
    static constexpr float kLampGain = 1.5f;
    static constexpr float kAmbientGain = 1.0f;

    static constexpr int kSize = 2048;
    static constexpr float kMaxShadowDistance = 50;

private:
    unsigned fbo_ = 0, depth_ = 0, dummy_ = 0;
};

}  // namespace hw::gl
