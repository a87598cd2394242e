/*
 * Works out how much of the last picture can stay on screen. Update compares the view and each
 * mesh in view with what it recorded before, and ends either with whole_ set or with a list of
 * rectangles to redraw, found by projecting bounding spheres through RectOf. Reaches then tells
 * whether a mesh touches such a rectangle, from the places Update has just recorded, so it must be
 * asked afterwards.
 */
#include "platform/gl/detail/KeptPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/detail/GlTextureCache.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

namespace hw::gl {

namespace {

// A NaN compares false, so it counts as a change and leads to a redraw.
bool Near(float a, float b) { return std::fabs(a - b) <= KeptPicture::kLightTolerance; }

template <int N>
bool Near(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    for (int i = 0; i < N; ++i)
        if (!Near(a[i], b[i])) return false;
    return true;
}

// Null when the material has no such slot or the slot is empty.
const Texture2D* MainTexture(const Material& m) {
    auto tex = m.textures().find("_MainTex");
    return tex == m.textures().end() ? nullptr : tex->second.texture.get();
}

}  // namespace

TexelRect KeptPicture::RectOf(const glm::mat4& viewProj, glm::vec3 center, float radius) const {
    const TexelRect all{area_.x, area_.y, area_.x + area_.w, area_.y + area_.h};
    // The corners of the cube round the sphere: their picture holds the sphere's.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the signs: corner 5 is +x, -y, +z.
        const glm::vec3 offset((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec4 p = viewProj * glm::vec4(center + offset * radius, 1.0f);
        // Behind the eye or on its plane: nowhere sure, so everywhere.
        if (!(p.w > 1e-4f) || !std::isfinite(p.x + p.y)) return all;
        x0 = std::min(x0, p.x / p.w);
        x1 = std::max(x1, p.x / p.w);
        y0 = std::min(y0, p.y / p.w);
        y1 = std::max(y1, p.y / p.w);
    }
    // A pixel of margin, and clamped while still a float.
    auto px = [](float ndc, int at, int size, float margin) {
        // From -1..1 to pixels: with at 100, size 800 and margin -1, -0.5 gives 299. A mesh wholly
        // off one side has both edges clamped to the same border, leaving no width.
        const float v = static_cast<float>(at) + (ndc * 0.5f + 0.5f) * static_cast<float>(size) + margin;
        return std::clamp(v, static_cast<float>(at), static_cast<float>(at + size));
    };
    return {static_cast<int>(std::floor(px(x0, area_.x, area_.w, -1))), static_cast<int>(std::floor(px(y0, area_.y, area_.h, -1))),
            static_cast<int>(std::ceil(px(x1, area_.x, area_.w, 1))), static_cast<int>(std::ceil(px(y1, area_.y, area_.h, 1)))};
}

bool KeptPicture::SameLook(const ViewContext& view, unsigned target, Area area, glm::vec3 background) const {
    // Compared exactly, since a slight turn of the camera moves every edge; light and fog below
    // may drift within the tolerance.
    if (view.viewProj != viewProj_ || target != target_ || !(area == area_) || background != background_) return false;
    if (!Near(view.ambient, ambient_)) return false;
    const FogState& f = view.fog;
    if (f.mode != fog_.mode || !Near(f.color, fog_.color) || !Near(f.params, fog_.params)) return false;
    const LightSet& l = view.lights;
    // Equal counts first, so the loop below reads only lamps that both sets have.
    if (l.count != lights_.count || l.shadowLight != lights_.shadowLight) return false;
    for (int i = 0; i < l.count; ++i)
        if (!Near(l.pos[i], lights_.pos[i]) || !Near(l.color[i], lights_.color[i]) || !Near(l.spot[i], lights_.spot[i]))
            return false;
    return true;
}

void KeptPicture::Update(const ViewContext& view, unsigned target, Area area, glm::vec3 background, bool followable,
                         const std::vector<const MeshItem*>& inView, Sphere billboards, GlResources& res) {
    ++frame_;
    dirty_.clear();
    for (const MeshItem* item : inView)
        if (res.textures.HasStandIn(MainTexture(*item->material))) followable = false;
    whole_ = !enabled_ || !followable || !valid_ || !SameLook(view, target, area, background);
    // Called only when everything is redrawn. Partial updates leave these values alone, so light
    // creeping by less than the tolerance each frame is still measured against the last whole
    // picture and in time forces a new one.
    auto drawnWhole = [&] {
        viewProj_ = view.viewProj;
        target_ = target;
        area_ = area;
        background_ = background;
        ambient_ = view.ambient;
        lights_ = view.lights;
        fog_ = view.fog;
    };
    if (whole_) drawnWhole();
    for (const MeshItem* item : inView) {
        // Records are kept by id, so an id must stay with its mesh from frame to frame. They are
        // refreshed even for a whole redraw, to give the next frame something to compare with.
        auto [it, fresh] = seen_.try_emplace(item->id);
        Seen& s = it->second;
        const Texture2D* texture = MainTexture(*item->material);
        const std::uint64_t textureVersion = texture ? texture->version() : 0;
        const TexelRect rect = RectOf(view.viewProj, item->boundsCenter, item->boundsRadius);
        const bool changed = fresh || s.mesh != item->mesh || s.model != item->model ||
                             s.material != item->material.get() || s.version != item->material->version() ||
                             s.texture != texture || s.textureVersion != textureVersion || s.overlay != item->overlay ||
                             s.lights != item->lights || s.sortingOrder != item->sortingOrder ||
                             !item->bones.empty();  // a figure's pose is not followed: it moves as it plays
        if (!whole_ && changed) {
            // Both places need drawing: the old one to uncover what lay behind, the new one to
            // show the mesh.
            if (!fresh && !Empty(s.rect)) dirty_.push_back(s.rect);
            if (!Empty(rect)) dirty_.push_back(rect);
        }
        s.mesh = item->mesh;
        s.model = item->model;
        s.material = item->material.get();
        s.version = item->material->version();
        s.texture = texture;
        s.textureVersion = textureVersion;
        s.overlay = item->overlay;
        s.lights = item->lights;
        s.sortingOrder = item->sortingOrder;
        s.rect = rect;
        s.frame = frame_;
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        // Whatever was not stamped this frame has left the view; its last place is redrawn without
        // it and its record dropped.
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        if (!whole_ && !Empty(it->second.rect)) dirty_.push_back(it->second.rect);
        it = seen_.erase(it);
    }
    // A negative radius means there are no billboards this frame.
    const TexelRect sprites = billboards.radius >= 0 ? RectOf(view.viewProj, billboards.center, billboards.radius) : TexelRect{};
    if (!whole_) {
        // Billboards are not compared one by one: where they were and where they are now is
        // redrawn each time.
        if (!Empty(billboards_)) dirty_.push_back(billboards_);
        if (!Empty(sprites)) dirty_.push_back(sprites);
    }
    billboards_ = sprites;
    valid_ = true;
    if (whole_) return;
    MergeRects(dirty_);
    long redrawn = 0;
    // For an 800x600 area the limit is 240000 pixels; beyond that the list is dropped for a whole
    // redraw.
    for (const TexelRect& r : dirty_) redrawn += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
    // Past half the picture, one pass over everything costs less than many scissored ones.
    if (redrawn * 2 > static_cast<long>(area_.w) * area_.h) {
        whole_ = true;
        dirty_.clear();
        drawnWhole();
    }
}

bool KeptPicture::Reaches(const MeshItem& item, const TexelRect& rect) const {
    auto it = seen_.find(item.id);
    // A mesh without a record counts as touching, so it is drawn rather than missed.
    return it == seen_.end() || Overlap(it->second.rect, rect);
}

}  // namespace hw::gl
