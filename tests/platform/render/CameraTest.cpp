/*
 * Checks the camera's projection between world, viewport and pixel coordinates against points
 * worked out by hand, then the rays it casts, its viewport rectangle and the choice of main
 * camera. The fixture registers the render types and fixes the screen at 1280 by 720 before a
 * camera is made, since the expected pixels and aspect rest on that size. Table rows go through
 * MakeCamera and ExpectNear, and points in front of the camera are also projected back to where
 * they began.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "tests/platform/TestWorld.h"

namespace {

using hw::Vector3;

// Must agree with the size given to Screen in SetUp. The float literals matter: integer division
// would give 1 instead of about 1.778.
constexpr float kAspect = 1280.0f / 720.0f;

// The tolerance argument governs x and y; z is a depth or a world coordinate and keeps its own
// 1e-3 whatever the caller passes.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class CameraTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        hw::RegisterRenderTypes();
        hw::Screen::SetSize(1280, 720);
    }
    // fovOrSize is the vertical field of view in degrees for a perspective camera, but half the
    // view's height in world units for an orthographic one: size 5 puts y = -5 on the bottom edge.
    hw::Camera* MakeCamera(Vector3 at, Vector3 euler, bool ortho, float fovOrSize) {
        auto* o = world.CreateObject("Cam");
        o->transform()->SetPosition(at);
        o->transform()->SetEulerAngles(euler);
        auto* c = o->AddComponent<hw::Camera>();
        c->orthographic = ortho;
        if (ortho) c->orthographicSize = fovOrSize;
        else c->fieldOfView = fovOrSize;
        return c;
    }
};

// Each row is worked out by hand: with a 90 degree vertical field of view a point
// at depth d spans d * aspect to the side and d up to the edges of the view.
TEST_F(CameraTest, WorldToViewportMatchesHandWorkedPoints) {
    struct Case {
        const char* what;
        Vector3 at, euler;
        bool ortho;
        float fovOrSize;
        Vector3 world, viewport;
    };
    // Take "quarter down-left": at depth 10 the half height is 10, so y = -5 gives 0.5 + 0.5 * (-5
    // / 10) = 0.25. Behind the camera the divisor is -10, so y = 5 also lands at 0.25. In the -Z
    // row the point is 10 ahead and 10 to the right, giving 0.5 + 0.5 / 1.778 = 0.781.
    const Case cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 0}, false, 90, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top-right corner", {0, 0, 0}, {0, 0, 0}, false, 90, {10 * kAspect, 10, 10}, {1, 1, 10}},
        {"quarter down-left", {0, 0, 0}, {0, 0, 0}, false, 90, {-5 * kAspect, -5, 10}, {0.25f, 0.25f, 10}},
        {"behind: mirrored, negative depth", {0, 0, 0}, {0, 0, 0}, false, 90, {0, 5, -10}, {0.5f, 0.25f, -10}},
        // Yaw 90 looks along +X; the camera's right is then -Z (left-handed frame).
        {"yawed: ahead", {1, 2, 3}, {0, 90, 0}, false, 90, {11, 2, 3}, {0.5f, 0.5f, 10}},
        {"yawed: to the right is -Z", {1, 2, 3}, {0, 90, 0}, false, 90, {11, 2, -7}, {0.5f + 0.5f / kAspect, 0.5f, 10}},
        // Pitch 30 turns forward down: a point straight ahead-below on that line is the centre.
        {"pitched down", {0, 0, 0}, {30, 0, 0}, false, 60, {0, -0.5f, 0.8660254f}, {0.5f, 0.5f, 1}},
        {"60 degree view, top edge", {0, 0, 0}, {0, 0, 0}, false, 60, {0, 0.57735027f * 4, 4}, {0.5f, 1, 4}},
        {"ortho: corner at any depth", {0, 0, 0}, {0, 0, 0}, true, 5, {5 * kAspect, -5, 3}, {1, 0, 3}},
        {"ortho: depth does not shrink", {0, 0, 0}, {0, 0, 0}, true, 5, {2.5f * kAspect, 2.5f, 300}, {0.75f, 0.75f, 300}},
        // A minimap camera looking straight down: world +Z is up on screen.
        {"ortho looking down", {0, 50, 0}, {90, 0, 0}, true, 30, {0, 0, 15}, {0.5f, 0.75f, 50}},
        {"ortho looking down, +X is right", {0, 50, 0}, {90, 0, 0}, true, 30, {30 * kAspect, 0, 0}, {1, 0.5f, 50}},
    };
    for (const Case& c : cases) {
        hw::Camera* cam = MakeCamera(c.at, c.euler, c.ortho, c.fovOrSize);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, c.what);
        // Rows with negative depth are left out of the trip back.
        if (c.viewport.z > 0)
            ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, std::string(c.what) + " (back)");
        Vector3 screen = cam->WorldToScreenPoint(c.world);
        // Pixel values reach 1280, where neighbouring floats are about 1.2e-4 apart, so the
        // default 1e-4 would be too tight.
        ExpectNear(screen, {c.viewport.x * 1280, c.viewport.y * 720, c.viewport.z},
                   std::string(c.what) + " (screen)", 1e-3f);
        if (c.viewport.z > 0)
            ExpectNear(cam->ScreenToWorldPoint(screen), c.world,
                       std::string(c.what) + " (back from the screen)", 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    struct Case {
        const char* what;
        bool ortho;
        Vector3 screen;
        Vector3 origin, direction;
    };
    const float n = 0.3f;
    // The direction through the corner at depth 1, before scaling to length 1: about (0.783,
    // 0.440, 0.440) afterwards.
    const Vector3 corner = Vector3{kAspect, 1, 1}.normalized();
    const Case cases[] = {
        {"perspective centre", false, {640, 360, 0}, {0, 0, n}, {0, 0, 1}},
        {"perspective top-right", false, {1280, 720, 0}, {kAspect * n, n, n}, corner},
        {"perspective bottom-left", false, {0, 0, 0}, {-kAspect * n, -n, n}, {-corner.x, -corner.y, corner.z}},
        {"ortho top-right", true, {1280, 720, 0}, {5 * kAspect, 5, n}, {0, 0, 1}},
        {"ortho left middle", true, {0, 360, 0}, {-5 * kAspect, 0, n}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        hw::Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, c.ortho, c.ortho ? 5 : 90);
        // Has to be set before the ray is asked for, as the expected origins scale with n: at 90
        // degrees the near plane's top-right corner is (0.533, 0.3, 0.3).
        cam->nearClipPlane = n;
        hw::Ray r = cam->ScreenPointToRay(c.screen);
        ExpectNear(r.origin, c.origin, c.what);
        ExpectNear(r.direction, c.direction, c.what);
    }
}

TEST_F(CameraTest, ViewportRectSetsPixelSizeAndAspect) {
    hw::Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, false, 90);
    // Given as x, y, width, height in fractions of the screen, so the view is 0.5 * 1280 = 640
    // pixels wide and starts at pixel 640.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_EQ(cam->pixelHeight(), 720);
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 720.0f);
    // The centre of the right half of the screen.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {960, 360, 5}, "right half");
    // The rectangle's left edge is taken off first: (960 - 640) / 640 = 0.5. The depth of 1 passes
    // through unchanged.
    ExpectNear(cam->ScreenToViewportPoint({960, 720, 1}), {0.5f, 1, 1}, "back to viewport");
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    auto tagged = [&](const char* name, bool enabled, bool active) {
        auto* o = world.CreateObject(name);
        o->SetTag("MainCamera");
        auto* c = o->AddComponent<hw::Camera>();
        c->SetEnabled(enabled);
        o->SetActive(active);
        return c;
    };
    EXPECT_EQ(hw::Camera::main(), nullptr);
    world.CreateObject("Untagged")->AddComponent<hw::Camera>();
    // The cameras that must be skipped are created ahead of the valid ones, so a lookup that
    // ignored tag, enabled or active state would return one of them.
    tagged("Disabled", false, true);
    tagged("Inactive", true, false);
    hw::Camera* first = tagged("First", true, true);
    tagged("Second", true, true);
    EXPECT_EQ(hw::Camera::main(), first);
    // No frame is run in between: the next call to main() must already see the change.
    first->SetEnabled(false);
    EXPECT_EQ(hw::Camera::main()->gameObject()->name(), "Second");
}

}  // namespace
