#pragma once
// Inside the renderer only: the sky behind everything, from the sky material.
//
// Properties (unset ones take the defaults in brackets):
//   _Exposure [1]      brightness multiplier of the whole sky
//   _Rotation [0]      degrees the sky is turned about the vertical, toward +X
//   _MainTex or _Tex   a panorama (longitude across, latitude up); with it,
//                      _Tint [0.5 grey] multiplies it twice over
//   without a panorama, a gradient: _SkyTint (or _Color) at the zenith
//   [0.32, 0.55, 0.90], _HorizonColor [0.75, 0.85, 0.95], _GroundColor
//   [0.37, 0.35, 0.34], and a sun disc of _SunSize [0.04] toward the
//   brightest directional light.
//   _Night [0]         0 to 1: how far the night sky shows over the day's (a
//                      day-night clock fades it in at dusk): a gradient from
//                      _NightHorizonColor [0.09, 0.11, 0.19] to _NightTopColor
//                      [0.02, 0.035, 0.09], with stars fixed to the sky (they
//                      turn with _Rotation), _Stars [1] as many, fading out
//                      toward the horizon.
// Colours are sRGB, drawn in linear light like the meshes in front.

#include <string>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/GlProgram.h"

namespace hw {
class Material;
}

namespace hw::gl {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Build(std::string& error);
    void Draw(const ViewContext& view, const Material& sky, GlResources& res);

private:
    GlProgram program_;
    unsigned vao_ = 0;
};

}  // namespace hw::gl
