#include "platform/gl/detail/Lighting.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

namespace hw::gl {

namespace {

unsigned MakeDepthTexture(int size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, kDepthTextureType, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return t;
}

}  // namespace

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    if (dummy_) glDeleteTextures(1, &dummy_);
}

bool ShadowMap::Build() {
    dummy_ = MakeDepthTexture(1);
    depth_ = MakeDepthTexture(kSize);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    DrawNoColor();
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void ShadowMap::GatherLights(ViewContext& view) {
    LightSet& set = view.lights;
    set = LightSet{};
    Color amb = RenderSettings::ambientLight();
    float ai = std::max(0.0f, RenderSettings::ambientIntensity());
    view.ambient = glm::vec3(amb.r, amb.g, amb.b) * ai;

    float brightestSun = 0;
    std::vector<Light*> lights = Light::ActiveLights();
    // Directional lights first, so they are never the ones dropped; then the lights whose
    // reach comes nearest the camera, so a lit street never takes the room's own lamps.
    auto reachGap = [&view](const Light* l) {
        if (l->type == LightType::Directional) return 0.0f;
        glm::vec3 d = ToGlm(l->transform()->position()) - view.position;
        return std::sqrt(glm::dot(d, d)) - std::max(l->range, 0.0f);
    };
    std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
        bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
        if (da != db) return da;
        return reachGap(a) < reachGap(b);
    });
    for (Light* l : lights) {
        if (set.count >= kMaxLights) break;
        float intensity = std::max(0.0f, l->intensity);
        if (intensity <= 0) continue;
        const Transform* t = l->transform();
        int i = set.count++;
        glm::vec3 color = glm::vec3(l->color.r, l->color.g, l->color.b) * intensity;
        set.color[i] = glm::vec4(color, std::max(l->range, 1e-3f));
        glm::vec3 fwd = ToGlm(t->forward());
        if (l->type == LightType::Directional) {
            set.pos[i] = glm::vec4(fwd, 0);
            float lum = intensity * (l->color.r + l->color.g + l->color.b);
            if (lum > brightestSun) {
                brightestSun = lum;
                set.sunDirection = fwd;
                set.sunColor = color;
                set.shadowLight = l->shadows != LightShadows::None ? i : -1;
                set.shadowStrength = l->shadows == LightShadows::Soft ? 0.85f : 0.9f;
            }
        } else {
            set.pos[i] = glm::vec4(ToGlm(t->position()), l->type == LightType::Spot ? 2.0f : 1.0f);
            set.spot[i] = glm::vec4(fwd, std::cos(Mathf::Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad));
        }
    }

    FogState& fog = view.fog;
    fog = FogState{};
    if (RenderSettings::fog()) {
        switch (RenderSettings::fogMode()) {
            case FogMode::Linear: fog.mode = 1; break;
            case FogMode::Exponential: fog.mode = 2; break;
            case FogMode::ExponentialSquared: fog.mode = 3; break;
        }
        Color c = RenderSettings::fogColor();
        fog.color = {c.r, c.g, c.b};
        fog.params = {RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                      RenderSettings::fogEndDistance()};
    }
}

void ShadowMap::Render(ViewContext& view, MeshPass& meshes, const std::vector<MeshItem>& items) {
    LightSet& set = view.lights;
    set.shadowTexture = dummy_;
    const QualityLevel& q = QualitySettings::current();
    if (set.shadowLight < 0 || !q.shadows || q.shadowDistance <= 0 || !view.camera || !fbo_) {
        set.shadowLight = -1;
        return;
    }
    const Camera& cam = *view.camera;
    // One map: beyond this its texels grow too coarse to be worth it.
    float distance = std::min({q.shadowDistance, cam.farClipPlane, kMaxShadowDistance});
    // A sphere round the part of the view that gets shadows.
    float tanHalf = std::tan(Mathf::Clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    float aspect = static_cast<float>(view.viewportW) / static_cast<float>(view.viewportH);
    float half = distance * 0.5f;
    float radius = cam.orthographic
                       ? std::sqrt(half * half + cam.orthographicSize * cam.orthographicSize * (1 + aspect * aspect))
                       : std::sqrt(half * half + distance * distance * tanHalf * tanHalf * (1 + aspect * aspect));
    glm::vec3 centre = view.position + view.forward * half;
    glm::vec3 dir = glm::normalize(set.sunDirection);
    glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAtLH(centre - dir * (radius * 2), centre, up);
    // Whole texels only, so the edges do not crawl as the camera moves.
    float texel = 2 * radius / kSize;
    glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
    glm::vec2 snap = glm::vec2(std::round(origin.x / texel) * texel - origin.x,
                               std::round(origin.y / texel) * texel - origin.y);
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0)) * lightView;
    glm::mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4);
    glm::mat4 lightViewProj = lightProj * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    ClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    meshes.DrawDepth(lightViewProj, items);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glm::mat4 bias(0.5f);
    bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    set.shadowMatrix = bias * lightViewProj;
    set.shadowTexture = depth_;
}

}  // namespace hw::gl
