// A camera whose whole rect a later camera clears and draws over is not drawn
// at all; one that still shows anywhere is.

#include <gtest/gtest.h>

#include <string>

#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

// One way for the later camera to cover the first, and whether the first one's cube should still
// be seen.
struct Case {
    const char* name;
    hw::CameraClearFlags laterClears;
    hw::Rect laterRect;
    bool firstShows;  // its green cube, left of the middle
};

class CoveredCamera : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::string why;
        // Without a window there is nothing to draw into, so the test is skipped rather than
        // failed.
        if (!run_.OpenBare(why)) GTEST_SKIP() << "no OpenGL window here: " << why;
    }
    void TearDown() override { hw::RenderSettings::Reset(); }

    // Makes a camera that sees a single layer, so each cube belongs to exactly one camera. Layer
    // 8, for example, gives the mask 1 << 8 = 256. Cameras made here share one position, and the
    // depth decides which is drawn later.
    hw::Camera* Eye(const std::string& name, float depth, int layer) {
        hw::SceneObject* o = run_.world->CreateObject(name);
        o->transform()->SetPosition({0, 0, -5});
        auto* cam = o->AddComponent<hw::Camera>();
        cam->depth = depth;
        cam->cullingMask = 1 << layer;
        cam->clearFlags = hw::CameraClearFlags::SolidColor;
        cam->backgroundColor = {0, 0, 0, 1};
        return cam;
    }
    void Cube(hw::Vector3 at, hw::Color color, int layer) {
        hw::SceneObject* o = run_.world->CreateObject("Cube");
        o->SetLayer(layer);
        o->transform()->SetPosition(at);
        o->AddComponent<hw::MeshFilter>()->SetMesh(hw::Mesh::CreatePrimitive(hw::PrimitiveType::Cube));
        // An unlit material keeps the cube's colour free of lighting, so the pixel checks can use
        // plain limits.
        auto m = hw::Material::Create("Unlit/Color");
        m->SetColor(color);
        o->AddComponent<hw::MeshRenderer>()->SetSharedMaterial(m);
    }

    ReferenceRun run_;
};

TEST_P(CoveredCamera, DrawnOnlyWhereItCanShow) {
    const Case& c = GetParam();
    // Depth 0 draws before depth 1, so only the second camera can cover the first.
    hw::Camera* first = Eye("First", 0, 8);
    hw::Camera* later = Eye("Later", 1, 9);
    later->clearFlags = c.laterClears;
    later->rect = c.laterRect;
    Cube({-1.5f, 0, 0}, {0, 1, 0, 1}, 8);  // seen by the first camera only
    Cube({1.5f, 0, 0}, {1, 0, 0, 1}, 9);   // by the later one only
    run_.Frames(1);
    Picture p = run_.Shot(std::string("covered-camera-") + c.name);

    // Each point is projected by the camera that sees the cube, so the red one is found even when
    // the later camera fills only half the window.
    hw::Vector3 g = first->WorldToScreenPoint({-1.5f, 0, 0}), r = later->WorldToScreenPoint({1.5f, 0, 0});
    Picture::Px green = p.Mean(g.x, g.y);
    // Compares two truths: green must be there when the case says so and must be missing when it
    // does not.
    EXPECT_EQ(green.g > 200 && green.r < 40, c.firstShows) << c.name;
    Picture::Px red = p.Mean(r.x, r.y);
    EXPECT_TRUE(red.r > 200 && red.g < 40) << "the later camera's own cube is missing: " << c.name;
    // The picture cannot tell a skipped camera from one that was painted over. The item count can:
    // two cubes when both cameras draw, one when the first is left out.
    EXPECT_EQ(run_.loop->renderer()->lastDrawItems(), c.firstShows ? 2 : 1) << c.name;
}

// Solid colour and sky replace the whole picture. Clearing only depth leaves the earlier colours,
// and a right-hand rect leaves the left side, where the green cube is.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredCamera,
    ::testing::Values(Case{"solid-over-all", hw::CameraClearFlags::SolidColor, {0, 0, 1, 1}, false},
                      Case{"sky-over-all", hw::CameraClearFlags::Skybox, {0, 0, 1, 1}, false},
                      Case{"depth-only-over-all", hw::CameraClearFlags::Depth, {0, 0, 1, 1}, true},
                      Case{"solid-over-the-right-half", hw::CameraClearFlags::SolidColor, {0.5f, 0, 0.5f, 1}, true}),
    [](const ::testing::TestParamInfo<Case>& param) {
        // Test names in GoogleTest may not hold dashes, so they become underscores; the picture's
        // file name keeps them.
        std::string n = param.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace
}  // namespace hwtest
