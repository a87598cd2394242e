/*
 * Works out how many pixels one canvas unit covers and lays a root canvas over the screen at that
 * scale. effectiveScale feeds both size and Place, so the canvas size times the scale gives the
 * screen size.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace hw {

void Canvas::Bind(TypeBuilder<Canvas>& b) {
    b.Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("scaleMode", &Canvas::scaleMode);
    b.Field("scaleFactor", &Canvas::scaleFactor);
    b.Field("referenceResolution", &Canvas::referenceResolution);
    b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::effectiveScale() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
        // Blending logarithms makes doubling and halving cancel out. On a 1600x600 screen with an
        // 800x600 reference, lw is 1 and lh is 0, so a match of 0.5 gives 2^0.5, about 1.41.
        float lw = std::log2(w / referenceResolution.x);
        float lh = std::log2(h / referenceResolution.y);
        return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
    }
    // A zero, tiny or negative factor counts as 1, which keeps the division in size() meaningful.
    return scaleFactor > 1e-4f ? scaleFactor : 1.0f;
}

Vector2 Canvas::size() const {
    float s = effectiveScale();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    auto* r = GetComponent<RectTransform>();
    return !r || r->parentRect() == nullptr;
}

void Canvas::Place() {
    if (!isRootCanvas()) return;
    Vector2 pivot{0.5f, 0.5f};
    if (auto* r = GetComponent<RectTransform>()) pivot = r->pivot();
    float s = effectiveScale();
    Transform* t = transform();
    t->SetRotation(Quaternion::identity());
    t->SetLocalScale({s, s, 1});
    // The position is in pixels: a centred pivot on a 1920x1080 screen lands at (960, 540).
    t->SetPosition({static_cast<float>(Screen::width()) * pivot.x,
                    static_cast<float>(Screen::height()) * pivot.y, 0});
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    Place();
}

}  // namespace hw
