/*
 * Finds the cameras of the current world and converts points between world, view, viewport and
 * screen space. A world point goes through WorldToView, is divided by HalfExtents (and by depth in
 * perspective) to reach the viewport, then is placed inside pixelRect for the screen; the opposite
 * calls undo these steps in reverse order. Nothing is cached: each conversion reads the transform,
 * the public fields and the screen size afresh, so a change to them shows in the next call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/render/Screen.h"

namespace hw {
namespace {

constexpr float kMinDepth = 1e-6f;

// Keeps the perspective divide finite while preserving the sign, so a point just behind the camera
// still mirrors. Zero takes the positive branch: 0 becomes 1e-6 and -1e-9 becomes -1e-6.
float SafeDepth(float z) {
    if (std::fabs(z) >= kMinDepth) return z;
    return z < 0 ? -kMinDepth : kMinDepth;
}

}  // namespace

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (World* w = World::Current())
        for (Camera* c : w->FindObjectsOfType<Camera>())
            if (c->enabled()) out.push_back(c);
    // Stable, so cameras of equal depth stay in the order the search gave them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    // Both corners are clamped, not the size, so a rect hanging off the screen is cut at the edge.
    // With x = -0.25 and width = 1 on an 800 pixel screen, x0 is 0, x1 is 0.75 and the width is
    // 600.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    // The one pixel minimum keeps aspect() and ScreenToViewportPoint from dividing by zero when
    // the rect is empty or wholly off screen.
    return {x0 * sw, y0 * sh, std::max(1.0f, (x1 - x0) * sw), std::max(1.0f, (y1 - y0) * sh)};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

// Divides the unrounded sizes, so it can differ slightly from pixelWidth() / pixelHeight().
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

bool Camera::DrawsLayer(int layer) const {
    // The range test must come first, since shifting a 32-bit value by 32 or more, or by a
    // negative amount, is undefined.
    return layer >= 0 && layer < 32 &&
           (static_cast<std::uint32_t>(cullingMask) & (1u << static_cast<unsigned>(layer)));
}

Vector2 Camera::HalfExtents() const {
    if (orthographic) return {orthographicSize * aspect(), orthographicSize};
    // At 0 degrees the extents would be zero and WorldToViewportPoint divides by them; at 180 the
    // tangent blows up. The default 60 gives tan(30) = 0.577 for the half height at depth 1.
    float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f);
    float h = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    return {h * aspect(), h};
}

Vector3 Camera::WorldToView(Vector3 world) const {
    const Transform* t = transform();
    if (!t) return world;
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::ViewToWorld(Vector3 view) const {
    const Transform* t = transform();
    if (!t) return view;
    return t->position() + t->rotation() * view;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = WorldToView(world);
    Vector2 half = HalfExtents();
    float x = v.x / half.x, y = v.y / half.y;
    // With a 90 degree view and aspect 1 both extents are 1, so view point (1, 0, 2) gives x = 1 /
    // 2 and a viewport x of 0.75. The z returned is the true depth, not the adjusted divisor.
    if (!orthographic) {
        float z = SafeDepth(v.z);
        x /= z;
        y /= z;
    }
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Vector2 half = HalfExtents();
    float x = (vp.x * 2 - 1) * half.x, y = (vp.y * 2 - 1) * half.y;
    // Undoes the perspective divide, so vp.z must hold the wanted depth; at 0 every viewport point
    // lands on the camera itself.
    if (!orthographic) {
        x *= vp.z;
        y *= vp.z;
    }
    return ViewToWorld({x, y, vp.z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 sp) const {
    Rect r = pixelRect();
    return {(sp.x - r.x) / r.width, (sp.y - r.y) / r.height, sp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    // Orthographic rays are parallel, so only the origin varies with the point. Without a
    // transform both branches use a camera at the origin facing forward, in line with ViewToWorld
    // returning its input.
    if (orthographic) return Ray(onNear, transform() ? transform()->forward() : Vector3::forward());
    Vector3 eye = transform() ? transform()->position() : Vector3::zero();
    return Ray(onNear, onNear - eye);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Bind(TypeBuilder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView);
    b.Field("nearClipPlane", &Camera::nearClipPlane);
    b.Field("farClipPlane", &Camera::farClipPlane);
    b.Field("orthographic", &Camera::orthographic);
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("depth", &Camera::depth);
    b.Field("clearFlags", &Camera::clearFlags);
    b.Field("backgroundColor", &Camera::backgroundColor);
    b.Field("cullingMask", &Camera::cullingMask);
    b.Field("rect", &Camera::rect);
    // These three are derived from rect and the screen size, so they are bound with a getter and
    // no setter.
    b.Property("pixelWidth", &Camera::pixelWidth);
    b.Property("pixelHeight", &Camera::pixelHeight);
    b.Property("aspect", &Camera::aspect);
}

}  // namespace hw
