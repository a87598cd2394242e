// A camera drawing into a texture of its own (a minimap) keeps its picture between
// frames and draws again only where something changed. Whatever happened between
// frames, the picture must be the one drawn whole, and a still scene draws nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gl/CameraTexture.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

class KeptPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!run_.OpenBare(why)) GTEST_SKIP() << "no OpenGL window here: " << why;
        run_.AddEyeAndSun();
        // The map looks down on a floor with cubes; its picture fills the eye's view on a quad.
        auto picture = hw::Sprite::Create(std::make_shared<hw::Texture2D>(4, 4, hw::Color::white()));
        hw::SceneObject* map = World().CreateObject("Map");
        map->transform()->SetPosition({0, 20, 0});
        map->transform()->SetRotation(hw::Quaternion::Euler(90, 0, 0));
        auto* cam = map->AddComponent<hw::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 6;
        cam->clearFlags = hw::CameraClearFlags::SolidColor;
        cam->backgroundColor = {0.1f, 0.2f, 0.1f, 1};
        cam->depth = -1;
        auto* target = map->AddComponent<hw::CameraTexture>();
        target->sprite = hw::AssetRef<hw::Sprite>("", picture);
        target->width = target->height = 128;

        auto grey = hw::Material::Create("Standard");
        grey->SetColor({0.8f, 0.8f, 0.8f, 1});
        run_.AddShape("Floor", hw::PrimitiveType::Plane, grey, {0, 0, 0});
        for (int i = 0; i < 4; ++i) {
            auto own = hw::Material::Create("Standard");
            own->SetColor({0.9f, 0.3f + 0.15f * static_cast<float>(i), 0.2f, 1});
            cubes_[i] = run_.AddShape("Cube " + std::to_string(i), hw::PrimitiveType::Cube, own,
                            {-3.0f + 2.0f * static_cast<float>(i), 0.5f, 0});
        }
        auto shown = hw::Material::Create("Unlit/Texture");
        shown->SetTexture("_MainTex", picture->sharedTexture());
        hw::MeshRenderer* screen = run_.AddShape("Screen", hw::PrimitiveType::Quad, shown, {0, 2, -6});
        screen->transform()->SetLocalScale({9, 9, 1});
        // The eye sees the screen, not the floor the map sees.
        screen->gameObject()->SetLayer(5);
        cam->cullingMask = ~(1 << 5);
    }
    void TearDown() override { hw::RenderSettings::Reset(); }

    hw::GlRenderSystem& Renderer() { return *run_.loop->renderer(); }
    hw::World& World() { return *run_.world; }

    // The frame as the kept picture gives it, against the same frame with the picture drawn whole.
    void ExpectAsDrawnWhole(const std::string& what) {
        auto [kept, whole] = run_.KeptAndWhole("picture-" + what, [this](bool on) { Renderer().SetKeptPictures(on); });
        // The map's floor, on the screen before the eye, not the eye's black.
        EXPECT_GT(kept.Mean(640, 360).sum(), 60) << what << ": the map's picture is not in view";
        EXPECT_EQ(BytesDiffering(kept, whole), 0u) << what << ": the kept picture is not the one drawn whole";
    }

    ReferenceRun run_;
    hw::MeshRenderer* cubes_[4] = {};
};

TEST_F(KeptPicture, FollowsEveryChangeInItsViewAndDrawsNothingWhenStill) {
    run_.Frames(2);
    Renderer().Render();
    const int still = Renderer().lastDrawItems();
    Renderer().SetKeptPictures(false);
    Renderer().Render();
    const int whole = Renderer().lastDrawItems();
    Renderer().SetKeptPictures(true);
    Renderer().Render();  // drawn whole again after its switch: the next frame is still
    Renderer().Render();
    EXPECT_LT(Renderer().lastDrawItems(), whole) << "a still picture was drawn again";
    EXPECT_EQ(Renderer().lastDrawItems(), still);

    cubes_[0]->transform()->SetPosition({-3, 0.5f, 2});
    ExpectAsDrawnWhole("moved");
    cubes_[1]->gameObject()->SetActive(false);
    ExpectAsDrawnWhole("hidden");
    cubes_[1]->gameObject()->SetActive(true);
    ExpectAsDrawnWhole("shown");
    cubes_[2]->sharedMaterial()->SetColor({0.1f, 0.1f, 0.9f, 1});
    ExpectAsDrawnWhole("recoloured");
    cubes_[3]->transform()->SetLocalScale({2, 2, 2});
    ExpectAsDrawnWhole("grown");
    run_.AddShape("New", hw::PrimitiveType::Cube, cubes_[0]->sharedMaterial(), {2, 0.5f, 3});
    ExpectAsDrawnWhole("added");
    // A sprite comes into view and moves: drawn again where it is and where it was.
    auto white = hw::Sprite::Create(std::make_shared<hw::Texture2D>(8, 8, hw::Color::white()));
    hw::SceneObject* marker = World().CreateObject("Marker");
    marker->transform()->SetPosition({1, 2, 1});
    marker->transform()->SetRotation(hw::Quaternion::Euler(90, 0, 0));
    marker->transform()->SetLocalScale({20, 20, 1});
    marker->AddComponent<hw::SpriteRenderer>()->SetSprite(white);
    ExpectAsDrawnWhole("sprite");
    marker->transform()->SetPosition({-2, 2, -1});
    ExpectAsDrawnWhole("sprite-moved");
    // The map's camera moves: all of it again.
    World().Find("Map")->transform()->SetPosition({1, 20, 0});
    ExpectAsDrawnWhole("camera-moved");
}

}  // namespace
}  // namespace hwtest
