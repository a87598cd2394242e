/*
 * Works out which part of a rect an image shows and turns it into a draw command. DrawRect fits
 * the rect to the sprite, RadialShape turns the fill settings into a centre, start angle and
 * sweep, and FillPolygon builds the outline from both. Populate moves that outline from rect space
 * through the transform and appends it. IsFilledAt answers the same question for one point, using
 * the same rect and radial shape, so a change to the fill rules in one must be matched in the
 * other.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace hw {

namespace {

// The point where a ray from `c` at `deg` leaves the rect.
Vector2 RayToEdge(const Rect& r, Vector2 c, float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e30f;
    // Each axis gives the distance to the side the ray heads for, and the nearest one wins.
    // Near-zero components are skipped because the centre may lie on a side: at 90 degrees the
    // float cosine is slightly off zero, and from the left edge 0 divided by it would end the ray
    // at once.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (t > 1e29f) t = 0;
    return c + d * t;
}

float Wrap360(float deg) { return Mathf::Repeat360(deg); }

}  // namespace

void Image::Bind(TypeBuilder<Image>& b) {
    b.Field("sprite", &Image::sprite);
    b.Field("type", &Image::type);
    b.Field("preserveAspect", &Image::preserveAspect);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("fillOrigin", &Image::fillOrigin);
    b.Field("fillClockwise", &Image::fillClockwise);
    b.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
    // NaN and both infinities become 0, so positive infinity empties the image instead of filling
    // it.
    fillAmount_ = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f;
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect || !sprite) return r;
    Rect sr = sprite->rect();
    if (sr.width <= 0 || sr.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = sr.width / sr.height;
    Vector2 pivot = rt->pivot();
    // The rect is wider than the sprite, so the height stays and the width shrinks. A square
    // sprite in a 200 by 100 rect gets width 100, and a pivot x of 0.5 moves the left side in by
    // 50. The other branch does the same for height.
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

Image::Radial Image::RadialShape(const Rect& r) const {
    // Brings any origin into 0..3 as a table index, negatives included: 5 becomes 1 and -1 becomes
    // 3.
    int o = ((fillOrigin % 4) + 4) % 4;
    float dir = fillClockwise ? -1.0f : 1.0f;
    if (fillMethod == FillMethod::Radial360) {
        static constexpr float kStart[4] = {270, 0, 90, 180};
        return {r.center(), kStart[o], 360, dir};
    }
    Vector2 c;
    float lo;  // the span runs counter-clockwise from lo
    float sweep;
    if (fillMethod == FillMethod::Radial90) {
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()},
                                    {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        static constexpr float kLo[4] = {0, 270, 180, 90};
        // From each corner the quarter turn starting at lo covers the rect's inside: bottom-left
        // spans 0 to 90, top-left 270 to 360.
        c = corners[o];
        lo = kLo[o];
        sweep = 90;
    } else {
        const Vector2 middles[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y},
                                    {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        static constexpr float kLo[4] = {0, 270, 180, 90};
        c = middles[o];
        lo = kLo[o];
        sweep = 180;
    }
    // Clockwise starts at the far end of the span and turns back toward lo.
    return {c, fillClockwise ? lo + sweep : lo, sweep, dir};
}

std::vector<Vector2> Image::FillPolygon() const {
    Rect r = DrawRect();
    std::vector<Vector2> quad = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()},
                                 {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    if (type != ImageType::Filled || fillAmount_ >= 1) return quad;
    if (fillAmount_ <= 0) return {};
    float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * f;
        // Only origin 1 fills from the far side; other values count as 0 here, without the
        // wrapping that radial fills use.
        float x0 = fillOrigin == 1 ? r.xMax() - w : r.xMin();
        return {{x0, r.yMin()}, {x0, r.yMax()}, {x0 + w, r.yMax()}, {x0 + w, r.yMin()}};
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * f;
        float y0 = fillOrigin == 1 ? r.yMax() - h : r.yMin();
        return {{r.xMin(), y0}, {r.xMin(), y0 + h}, {r.xMax(), y0 + h}, {r.xMax(), y0}};
    }
    Radial s = RadialShape(r);
    // For a square with Radial360, origin 0, clockwise and amount 0.25, the start is 270 and end
    // is 90. The fan is the centre, the bottom middle, the bottom-left corner (45 degrees along)
    // and the left middle.
    float end = s.sweep * f;
    std::vector<Vector2> fan = {s.centre, RayToEdge(r, s.centre, s.start)};
    // The rect's corners passed on the way, in sweep order.
    std::vector<std::pair<float, Vector2>> passed;
    for (const Vector2& q : quad) {
        Vector2 d = q - s.centre;
        // In a Radial90 fill the centre is itself a corner; it has no direction and is already the
        // fan's first point.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float rel = Wrap360((a - s.start) * s.dir);
        // Corners lying on the start or end ray are left out, since those rays add the same points
        // themselves.
        if (rel > 1e-3f && rel < end) passed.emplace_back(rel, q);
    }
    // The quad's order is fixed while the sweep may start anywhere and turn either way, so the
    // corners are sorted by angle travelled to keep the outline from crossing itself.
    std::sort(passed.begin(), passed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : passed) fan.push_back(p.second);
    fan.push_back(RayToEdge(r, s.centre, s.start + end * s.dir));
    return fan;
}

bool Image::IsFilledAt(Vector2 p) const {
    Rect r = DrawRect();
    if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax()) return false;
    if (type != ImageType::Filled || fillAmount_ >= 1) return true;
    if (fillAmount_ <= 0) return false;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * fillAmount_;
        return fillOrigin == 1 ? p.x >= r.xMax() - w : p.x <= r.xMin() + w;
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * fillAmount_;
        return fillOrigin == 1 ? p.y >= r.yMax() - h : p.y <= r.yMin() + h;
    }
    Radial s = RadialShape(r);
    Vector2 d = p - s.centre;
    // The centre has no angle, so it counts as shown for any amount above 0.
    if (d.sqrMagnitude() < 1e-8f) return true;
    float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    return Wrap360((a - s.start) * s.dir) <= s.sweep * fillAmount_;
}

void Image::Populate(UIDrawList& out) const {
    UIDrawCommand cmd = BaseCommand(UIDrawCommand::Kind::Image);
    cmd.sprite = sprite.shared();
    cmd.sliced = type == ImageType::Sliced;
    Transform* t = transform();
    auto toScreen = [t](Vector2 v) {
        Vector3 w = t->TransformPoint({v.x, v.y, 0});
        return Vector2{w.x, w.y};
    };
    // BaseCommand filled the corners from the whole element; they are replaced because
    // preserveAspect may have narrowed the drawn rect.
    Rect r = DrawRect();
    cmd.corners = {toScreen({r.xMin(), r.yMin()}), toScreen({r.xMin(), r.yMax()}),
                   toScreen({r.xMax(), r.yMax()}), toScreen({r.xMax(), r.yMin()})};
    cmd.polygon.clear();
    for (Vector2 v : FillPolygon()) cmd.polygon.push_back(toScreen(v));
    // An empty fill adds no command at all.
    if (cmd.polygon.empty()) return;
    out.push_back(std::move(cmd));
}

}  // namespace hw
