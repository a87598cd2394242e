/*
 * Draws an arrow texture for a target during the GUI repaint. OnGUI measures the screen, projects
 * an aim point beside the target through the camera, and then picks either an arrow on the border
 * or one hovering at the point. EdgePoint works from the centre, slope and half size that OnGUI
 * stores just before, so it depends on that order. Each rotation changes the shared GUI matrix,
 * which is put back after the draw.
 */
#include "game/player/TargetPointer.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/time/Time.h"
#include "platform/ui/Event.h"
#include "platform/ui/GUI.h"
#include "platform/ui/GUIUtility.h"

namespace Hestrel {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

}  // namespace

void TargetPointer::Awake() { Instance = this; }

void TargetPointer::Start() {
    if (!PointedTarget) return;
    cam = gameObject()->GetComponent<hw::Camera>();
    errorless = cam && arrow;
}

void TargetPointer::OnGUI() {
    if (!PointedTarget) return;
    // At time scale 0 the camera and errorless stay as last found.
    if (hw::Time::timeScale() != 0) {
        cam = gameObject()->GetComponent<hw::Camera>();
        errorless = cam && arrow;
    }
    if (hw::Event::current().type != hw::EventType::Repaint || !errorless) return;

    int width = cam->pixelWidth();
    int height = cam->pixelHeight();
    xCenter = static_cast<float>(width / 2);
    yCenter = static_cast<float>(height / 2);
    screenSlope = static_cast<float>(height) / static_cast<float>(width);
    halfSize = size / 2;

    // With hoverAngle 270, a is 90 degrees: the cosine is about 0 and the sine 1, so the aim point
    // lies distanceAbove along the camera's up axis.
    float a = (hoverAngle - 180) * kDegToRad;
    hw::Transform* view = cam->transform();
    hw::Vector3 aim = PointedTarget->transform()->position() +
                      (view->right() * std::cos(a) + view->up() * std::sin(a)) * distanceAbove;
    hw::Vector3 vp = cam->WorldToViewportPoint(aim);
    if (vp.z < 0) {
        // Behind the camera: mirrored back through the centre, and a band around it is left blind.
        vp.x = 1 - vp.x;
        vp.y = 1 - vp.y;
        // A blindSpot of 0.5 gives a band from 0.25 to 0.75, and being inside it on either axis is
        // enough to draw nothing.
        float lo = 0.5f - blindSpot / 2;
        float hi = 0.5f + blindSpot / 2;
        if ((vp.x >= lo && vp.x <= hi) || (vp.y >= lo && vp.y <= hi)) return;
    }
    if (vp.z == 0) return;

    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    float X = vp.x * w;
    // Viewport y grows upward and GUI y downward: at height 600, 0.75 becomes 150.
    float Y = h - vp.y * h;
    hw::GUIMatrix before = hw::GUI::matrix();
    if (vp.z < 0 || X < 0 || Y < 0 || X > w || Y > h) {
        float dx = X - xCenter;
        float dy = Y - yCenter;
        if (dx == 0 && dy == 0) return;  // no direction to point in
        float angle = dx == 0 ? (dy > 0 ? 90.0f : -90.0f) : std::atan(dy / dx) * kRadToDeg;
        // atan covers only the right half, so a point to the left needs a half turn: dx -10 and dy
        // 0 give 180.
        if (dx < 0) angle += 180;
        hw::Vector2 edge = EdgePoint(X, Y, w, h);
        hw::GUIUtility::RotateAroundPivot(angle, edge);
        hw::GUI::DrawTexture(hw::Rect(edge.x - halfSize, edge.y - halfSize, size, size), arrow);
        hw::GUI::SetMatrix(before);
        return;
    }
    if (!hoverOnScreen) return;
    hw::Vector2 q(X + std::cos(a) * size, Y - std::sin(a) * size);
    // The pivot q is the middle of the rectangle's left side. With hoverAngle 270 the turn is 90,
    // the angle the edge arrow uses for straight down, so the arrow runs from q back to the
    // projected point.
    hw::GUIUtility::RotateAroundPivot(180 - (hoverAngle - 180), q);
    hw::GUI::DrawTexture(hw::Rect(q.x, q.y - halfSize, size, size), arrow);
    hw::GUI::SetMatrix(before);
}

// Scales the offset from the centre until it meets a border inset by halfSize, which keeps the
// arrow's centre that far inside. At 800 by 600 with size 30, the point (1000, 420) has offset
// (600, 120), k is 385/600, and the result is (785, 377).
hw::Vector2 TargetPointer::EdgePoint(float X, float Y, float w, float h) const {
    float x = X - xCenter;
    float y = Y - yCenter;
    // Steeper than the screen's diagonal (straight up or down included): top or bottom edge.
    if (x == 0 || y / x > screenSlope || y / x < -screenSlope) {
        // y is not zero here, because OnGUI returns on a zero offset before calling.
        float k = (yCenter - halfSize) / y;
        float line = h - halfSize;
        if (y < 0) {
            k = -k;
            line = halfSize;
        }
        return hw::Vector2(xCenter + x * k, line);
    }
    float k = (xCenter - halfSize) / x;
    float line = w - halfSize;
    if (x < 0) {
        k = -k;
        line = halfSize;
    }
    return hw::Vector2(line, yCenter + y * k);
}

void TargetPointer::Bind(hw::TypeBuilder<TargetPointer>& b) {
    b.Field("arrow", &TargetPointer::arrow);
    b.Field("size", &TargetPointer::size);
    b.Field("PointedTarget", &TargetPointer::PointedTarget);
    b.Field("hoverOnScreen", &TargetPointer::hoverOnScreen);
    b.Field("distanceAbove", &TargetPointer::distanceAbove);
    b.Field("blindSpot", &TargetPointer::blindSpot);
    b.Field("hoverAngle", &TargetPointer::hoverAngle);
    b.Field("xCenter", &TargetPointer::xCenter);
    b.Field("yCenter", &TargetPointer::yCenter);
    b.Field("halfSize", &TargetPointer::halfSize);
    b.Field("screenSlope", &TargetPointer::screenSlope);
    b.Field("errorless", &TargetPointer::errorless);
    b.Field("cam", &TargetPointer::cam);
}

}  // namespace Hestrel
