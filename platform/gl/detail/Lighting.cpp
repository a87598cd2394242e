#include "platform/gl/detail/Lighting.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/detail/ColorSpace.h"
#include "platform/log/Debug.h"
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
    // 16 bits of depth: half the memory of 24 (held in 32), and the views' shadows
    // measured the same but for a few filtered texels a level or two apart.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, kDepthTextureType, nullptr);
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
    glGenFramebuffers(1, &fbo_);
    // At the quality level's size; a level of another size makes it again.
    return fbo_ != 0 && Allocate(std::clamp(QualitySettings::current().shadowResolution, kMinSize, kMaxSize));
}

bool ShadowMap::Allocate(int size) {
    if (depth_) glDeleteTextures(1, &depth_);
    depth_ = 0;
    size_ = 0;
    valid_ = false;
    casters_.clear();
    if (size == refusedSize_) return false;
    depth_ = MakeDepthTexture(size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    DrawNoColor();
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Debug::LogWarning("A shadow map of " + std::to_string(size) + "x" + std::to_string(size) +
                          " was refused by the driver; no shadows at this quality level");
        glDeleteTextures(1, &depth_);
        depth_ = 0;
        refusedSize_ = size;
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::GatherLights(ViewContext& view) {
    LightSet& set = view.lights;
    set = LightSet{};
    float ai = std::max(0.0f, RenderSettings::ambientIntensity());
    view.ambient = LinearRgb(RenderSettings::ambientLight()) * ai * kAmbientGain;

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
    bool sunSeen = false;
    for (Light* l : lights) {
        if (set.count >= kMaxLights) break;
        float intensity = std::max(0.0f, l->intensity);
        const Transform* t = l->transform();
        glm::vec3 fwd = ToGlm(t->forward());
        if (intensity <= 0) {
            // A sun under the horizon gives no light, but the sky and the moon still know where it is.
            if (l->type == LightType::Directional && !sunSeen) set.sunDirection = fwd;
            sunSeen = sunSeen || l->type == LightType::Directional;
            continue;
        }
        int i = set.count++;
        const float gain = l->type == LightType::Directional ? kSunGain : kLampGain;
        glm::vec3 color = LinearRgb(l->color) * intensity * gain;
        set.color[i] = glm::vec4(color, std::max(l->range, 1e-3f));
        if (l->type == LightType::Directional) {
            sunSeen = true;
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
        Color c = RenderSettings::fogColor();  // blended in the picture's sRGB values, as the scenes were tuned
        fog.color = {c.r, c.g, c.b};
        fog.params = {RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                      RenderSettings::fogEndDistance()};
    }
}

TexelRect ShadowMap::RectOf(const MeshItem& item) const {
    const glm::vec4 c = lightViewProj_ * glm::vec4(item.boundsCenter, 1.0f);
    // The projection is orthographic: a world metre is 1 / radius across its square.
    const float r = item.boundsRadius / radius_;
    if (!std::isfinite(c.x + c.y + r)) return {0, 0, size_, size_};  // nowhere sure: everywhere
    const float n = static_cast<float>(size_);
    // A texel of margin, and clamped while still a float (a far caster's texels overflow an int).
    auto lo = [n](float ndc) { return static_cast<int>(std::floor(std::clamp((ndc * 0.5f + 0.5f) * n - 1, 0.0f, n))); };
    auto hi = [n](float ndc) { return static_cast<int>(std::ceil(std::clamp((ndc * 0.5f + 0.5f) * n + 1, 0.0f, n))); };
    return {lo(c.x - r), lo(c.y - r), hi(c.x + r), hi(c.y + r)};
}

bool Empty(const TexelRect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }
bool Overlap(const TexelRect& a, const TexelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

namespace {

TexelRect Union(const TexelRect& a, const TexelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void MergeRects(std::vector<TexelRect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    if (rects.size() > 8) {
        for (size_t i = 1; i < rects.size(); ++i) rects[0] = Union(rects[0], rects[i]);
        rects.resize(1);
    }
}

void ShadowMap::Render(ViewContext& view, MeshPass& meshes, const std::vector<MeshItem>& items) {
    LightSet& set = view.lights;
    set.shadowTexture = dummy_;
    lastCasterDraws_ = 0;
    lastRedrawnShare_ = 0;
    const QualityLevel& q = QualitySettings::current();
    if (set.shadowLight < 0 || !q.shadows || q.shadowDistance <= 0 || !view.camera || !fbo_) {
        set.shadowLight = -1;
        return;
    }
    const int size = std::clamp(q.shadowResolution, kMinSize, kMaxSize);
    if (size != size_ && !Allocate(size)) {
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
    float sphere = cam.orthographic
                       ? std::sqrt(half * half + cam.orthographicSize * cam.orthographicSize * (1 + aspect * aspect))
                       : std::sqrt(half * half + distance * distance * tanHalf * tanHalf * (1 + aspect * aspect));
    // The volume moves in steps of an eighth of its radius and so holds the sphere
    // wherever its centre lies within a step (half a step's diagonal is 0.11 of the
    // radius); the radius itself in steps of an eighth of an octave.
    const float radius = std::exp2(std::ceil(std::log2(std::max(sphere, 1e-3f) * 1.125f) * 8.0f) / 8.0f);
    const float step = radius / 8;
    const glm::vec3 centre = glm::round((view.position + view.forward * half) / step) * step;
    const glm::vec3 dir = glm::normalize(set.sunDirection);
    const bool sunTurned = !(glm::dot(dir, sunDir_) >= kSunTurnCos);
    const bool whole = !valid_ || !caching_ || sunTurned || centre != centre_ || radius != radius_;
    if (whole) {
        if (sunTurned || !valid_) sunDir_ = dir;
        centre_ = centre;
        radius_ = radius;
        glm::vec3 up = std::fabs(sunDir_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 lightView = glm::lookAtLH(centre - sunDir_ * (radius * 2), centre, up);
        // Whole texels only, so the edges do not crawl as the volume moves.
        float texel = 2 * radius / static_cast<float>(size_);
        glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
        glm::vec2 snap = glm::vec2(std::round(origin.x / texel) * texel - origin.x,
                                   std::round(origin.y / texel) * texel - origin.y);
        lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0)) * lightView;
        glm::mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4);
        lightViewProj_ = lightProj * lightView;
    }

    // Where casters moved, came or went since the map was drawn.
    ++frame_;
    dirty_.clear();
    rects_.clear();
    for (const MeshItem& item : items) {
        if (!item.castShadows) continue;
        const TexelRect rect = RectOf(item);
        rects_.emplace_back(&item, rect);
        auto [it, fresh] = casters_.try_emplace(item.id);
        Caster& c = it->second;
        if (!whole && (fresh || c.mesh != item.mesh || c.model != item.model)) {
            if (!fresh && !Empty(c.rect)) dirty_.push_back(c.rect);
            if (!Empty(rect)) dirty_.push_back(rect);
        }
        c.mesh = item.mesh;
        c.model = item.model;
        c.rect = rect;
        c.frame = frame_;
    }
    for (auto it = casters_.begin(); it != casters_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        if (!whole && !Empty(it->second.rect)) dirty_.push_back(it->second.rect);
        it = casters_.erase(it);
    }
    MergeRects(dirty_);
    long redrawn = 0;
    for (const TexelRect& r : dirty_) redrawn += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
    const long all = static_cast<long>(size_) * size_;
    // Past half the map, one pass over everything costs less than many scissored ones.
    const bool drawAll = whole || redrawn * 2 > all;

    if (drawAll || !dirty_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, size_, size_);
        glDepthMask(GL_TRUE);
        ClearDepth(1.0);
        if (drawAll) {
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawList_.clear();
            for (const auto& [item, rect] : rects_)
                // Outside the map's volume a caster leaves no texel in it.
                if (!Empty(rect) && InView(lightViewProj_, item->boundsCenter, item->boundsRadius))
                    drawList_.push_back(item);
            lastCasterDraws_ = meshes.DrawDepth(lightViewProj_, drawList_);
            lastRedrawnShare_ = 1;
        } else {
            glEnable(GL_SCISSOR_TEST);
            for (const TexelRect& r : dirty_) {
                glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
                glClear(GL_DEPTH_BUFFER_BIT);
                drawList_.clear();
                for (const auto& [item, rect] : rects_)
                    if (Overlap(rect, r)) drawList_.push_back(item);
                lastCasterDraws_ += meshes.DrawDepth(lightViewProj_, drawList_);
            }
            glDisable(GL_SCISSOR_TEST);
            lastRedrawnShare_ = static_cast<float>(static_cast<double>(redrawn) / static_cast<double>(all));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    valid_ = true;

    glm::mat4 bias(0.5f);
    bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    set.shadowMatrix = bias * lightViewProj_;
    set.shadowTexture = depth_;
}

}  // namespace hw::gl
