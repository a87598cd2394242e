#pragma once
// Inside the renderer only: the lights a camera's meshes get, and the sun's
// shadow map. Lights with negative intensity give none. The brightest
// directional light with shadows on casts them, when the quality level has
// shadows, over the quality level's shadow distance from the camera (at
// most kMaxShadowDistance), on a map the quality level's size.
//
// Light is added up linear: the colours of lights and ambient are read as
// sRGB and converted here, once (fog blends in the picture's values).
// Intensities keep their meaning as multipliers; the gains below are the one
// place the scenes' brightness is tuned to it.

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/MeshPass.h"

namespace hw::gl {

// Texels of the shadow map (or pixels of a kept picture), x0 and y0 inclusive, x1 and y1 not.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool Empty(const TexelRect& r);
bool Overlap(const TexelRect& a, const TexelRect& b);
// Overlapping rects become one; many become their union (each costs a pass over what reaches it).
void MergeRects(std::vector<TexelRect>& rects);

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Build();
    // Fills the light set of `view` from the scene's lights, ambient and fog.
    static void GatherLights(ViewContext& view);
    // Brings the map up to date if the view's sun casts; sets the view's
    // shadow uniforms either way. Leaves the framebuffer unbound.
    //
    // The map is kept between frames: only where a caster moved, came or went
    // is it cleared and drawn again (with every caster that reaches there). It
    // is drawn whole when its volume moves: the volume is snapped to steps of
    // an eighth of its size (the camera moving within a step keeps it) and the
    // sun's direction is kept until it turns by more than kSunTurn.
    void Render(ViewContext& view, MeshPass& meshes, const std::vector<MeshItem>& items);

    // Off draws the whole map every frame (the same picture).
    void SetCaching(bool on) { caching_ = on; }
    // Casters drawn into the map by the last Render, and the share of its texels redrawn.
    int lastCasterDraws() const { return lastCasterDraws_; }
    float lastRedrawnShare() const { return lastRedrawnShare_; }

    // Summed linear, a sun and lamps tuned in sRGB fall short of the brightness they
    // had over the ambient; these bring the rooms and the street back near it.
    static constexpr float kSunGain = 1.6f;
    static constexpr float kLampGain = 1.5f;
    static constexpr float kAmbientGain = 1.0f;

    static constexpr float kMaxShadowDistance = 50;
    static constexpr int kMinSize = 256, kMaxSize = 8192;
    static constexpr float kSunTurnCos = 0.9999863f;  // cos of 0.3 degrees

private:
    struct Caster {
        const GlMesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        TexelRect rect;  // empty when outside
        long frame = 0;
    };
    bool Allocate(int size);
    TexelRect RectOf(const MeshItem& item) const;

    unsigned fbo_ = 0, depth_ = 0, dummy_ = 0;
    int size_ = 0, refusedSize_ = 0;
    bool caching_ = true;
    // What the map holds: drawn with this volume, these casters.
    bool valid_ = false;
    glm::vec3 sunDir_{0}, centre_{0};
    float radius_ = 0;
    glm::mat4 lightViewProj_{1.0f};
    std::unordered_map<ObjectId, Caster> casters_;
    long frame_ = 0;
    std::vector<TexelRect> dirty_;
    std::vector<std::pair<const MeshItem*, TexelRect>> rects_;  // this frame's casters
    std::vector<const MeshItem*> drawList_;
    int lastCasterDraws_ = 0;
    float lastRedrawnShare_ = 0;
};

}  // namespace hw::gl
