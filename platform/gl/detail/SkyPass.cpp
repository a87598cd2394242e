/*
 * Paints the sky behind the scene from a material's properties. Build compiles the program and
 * makes an empty vertex array; Draw then turns the camera and sun into uniforms, reads the
 * settings from the material or their defaults, binds a panorama or a white texture, and draws
 * three vertices. Draw tests against the depth buffer but leaves it unwritten.
 */
#include "platform/gl/detail/SkyPass.h"

#include "platform/gl/GlApi.h"

#include <algorithm>

#include "platform/gl/detail/ColorSpace.h"
#include "platform/gl/detail/GlShaders.h"
#include "platform/gl/detail/GlTextureCache.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"

namespace hw::gl {

namespace {

// In linear light, from the sRGB the material (or the fallback) gives.
glm::vec3 Rgb(const Material& m, const char* name, glm::vec3 fallback) {
    if (!m.HasProperty(name)) return LinearRgb(fallback);
    return LinearRgb(m.GetColor(name));
}

float FloatOr(const Material& m, const char* name, float fallback) {
    return m.HasProperty(name) ? m.GetFloat(name) : fallback;
}

}  // namespace

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Build(std::string& error) {
    if (!program_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyPass::Draw(const ViewContext& view, const Material& sky, GlResources& res) {
    program_.Use();
    // Dropping the translation keeps the sky from shifting as the camera moves; the inverse then
    // takes screen points back to world directions.
    glm::mat4 rotationOnly = glm::mat4(glm::mat3(view.view));
    program_.Set("uInvViewProj", glm::inverse(view.proj * rotationOnly));
    // _SkyTint wins over _Color, which wins over the constant. The value stays sRGB here because
    // Rgb converts its fallback as well.
    const glm::vec3 tint = sky.HasProperty("_Color") ? glm::vec3(ToGlm(sky.GetColor("_Color")))
                                                     : glm::vec3(0.32f, 0.55f, 0.90f);
    program_.Set("uTop", Rgb(sky, "_SkyTint", tint));
    program_.Set("uHorizon", Rgb(sky, "_HorizonColor", {0.75f, 0.85f, 0.95f}));
    program_.Set("uGround", Rgb(sky, "_GroundColor", {0.37f, 0.35f, 0.34f}));
    program_.Set("uExposure", FloatOr(sky, "_Exposure", 1.0f));
    program_.Set("uRotation", FloatOr(sky, "_Rotation", 0.0f) * Mathf::Deg2Rad);
    program_.Set("uTint", Rgb(sky, "_Tint", {0.5f, 0.5f, 0.5f}));
    program_.Set("uSunDir", -view.lights.sunDirection);
    program_.Set("uSunColor", view.lights.sunColor);
    program_.Set("uSunSize", FloatOr(sky, "_SunSize", 0.04f));
    program_.Set("uNight", Mathf::Clamp01(FloatOr(sky, "_Night", 0.0f)));
    program_.Set("uNightTop", Rgb(sky, "_NightTopColor", {0.02f, 0.035f, 0.09f}));
    program_.Set("uNightHorizon", Rgb(sky, "_NightHorizonColor", {0.09f, 0.11f, 0.19f}));
    program_.Set("uStars", std::max(0.0f, FloatOr(sky, "_Stars", 1.0f)));
    auto tex = sky.textures().find("_MainTex");
    // A _MainTex entry with no texture in it counts as absent, so _Tex still gets its turn.
    if (tex == sky.textures().end() || !tex->second.texture) tex = sky.textures().find("_Tex");
    bool hasTex = tex != sky.textures().end() && tex->second.texture;
    program_.Set("uHasTex", hasTex ? 1 : 0);
    program_.Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, hasTex ? res.textures.Get(tex->second.texture) : res.textures.white());
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // GL_LEQUAL accepts a fragment at exactly the depth already stored, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Put back because the mask also blocks glClear on the depth buffer.
    glDepthMask(GL_TRUE);
}

}  // namespace hw::gl
