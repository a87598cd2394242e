// The sun's shadow map is kept between frames and drawn again only where a
// caster moved, came or went. Whatever happened between frames, the picture
// must be the one a map drawn whole gives, and a still scene draws no caster.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

class ShadowCache : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!run_.OpenBare(why)) GTEST_SKIP() << "no OpenGL window here: " << why;
        eye_ = World().CreateObject("Eye");
        hw::SceneObject* eye = eye_;
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0, 6, -10});
        eye->transform()->SetRotation(hw::Quaternion::Euler(30, 0, 0));
        auto* cam = eye->AddComponent<hw::Camera>();
        cam->clearFlags = hw::CameraClearFlags::SolidColor;
        hw::SceneObject* sun = World().CreateObject("Sun");
        sun->transform()->SetRotation(hw::Quaternion::Euler(50, 30, 0));
        auto* light = sun->AddComponent<hw::Light>();
        light->type = hw::LightType::Directional;
        light->shadows = hw::LightShadows::Hard;
        auto grey = hw::Material::Create("Standard");
        grey->SetColor({0.8f, 0.8f, 0.8f, 1});
        run_.AddShape("Floor", hw::PrimitiveType::Plane, grey, {0, 0, 0});
        for (int i = 0; i < 4; ++i) cubes_[i] = run_.AddShape("Cube " + std::to_string(i), hw::PrimitiveType::Cube, grey,
                                                     {-3.0f + 2.0f * static_cast<float>(i), 0.5f, 0});
    }
    void TearDown() override { hw::RenderSettings::Reset(); }

    hw::GlRenderSystem& Renderer() { return *run_.loop->renderer(); }
    hw::World& World() { return *run_.world; }

    // The frame as the kept map gives it, against the same frame with the map drawn whole.
    void ExpectAsDrawnWhole(const std::string& what) {
        auto [kept, whole] = run_.KeptAndWhole("shadow-" + what, [this](bool on) { Renderer().SetShadowCaching(on); });
        EXPECT_EQ(BytesDiffering(kept, whole), 0u) << what << ": the kept shadow map left a different picture";
    }

    ReferenceRun run_;
    hw::SceneObject* eye_ = nullptr;
    hw::MeshRenderer* cubes_[4] = {};
};

TEST_F(ShadowCache, FollowsEveryChangeOfItsCastersAndDrawsNoneWhenStill) {
    run_.Frames(1);
    ASSERT_GT(Renderer().lastShadowCasterDraws(), 0);
    run_.Frames(1);
    EXPECT_EQ(Renderer().lastShadowCasterDraws(), 0) << "a still scene drew its shadow casters again";

    cubes_[1]->transform()->SetPosition({-1, 2.5f, 1});
    ExpectAsDrawnWhole("moved");
    cubes_[2]->castShadows = false;
    ExpectAsDrawnWhole("stopped-casting");
    cubes_[3]->gameObject()->SetActive(false);
    ExpectAsDrawnWhole("gone");
    cubes_[2]->castShadows = true;
    cubes_[3]->gameObject()->SetActive(true);
    cubes_[0]->transform()->SetLocalScale({1, 3, 1});
    ExpectAsDrawnWhole("back-and-grown");
    // The camera moving a little keeps the map; across the world it is drawn anew.
    eye_->transform()->SetPosition({40, 6, -10});
    ExpectAsDrawnWhole("camera-far");
}

}  // namespace
}  // namespace hwtest
