// Still meshes that share a material are merged into one mesh in world space:
// the picture must stay the same (shadows included), and whatever moves,
// changes or goes after joining must leave its batch and be drawn where it is.
// The depth pre-pass must leave the picture as it was too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gl/GlRenderSystem.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/RenderSettings.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

constexpr int kSettle = 62;  // frames for still meshes to join their batch

class OpaqueMeshes : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!run_.OpenBare(why)) GTEST_SKIP() << "no OpenGL window here: " << why;
        run_.AddEyeAndSun();
        green_ = hw::Material::Create("Standard");
        green_->SetColor({0.1f, 0.9f, 0.1f, 1});
        grey_ = hw::Material::Create("Standard");
        grey_->SetColor({0.8f, 0.8f, 0.8f, 1});
        Add("Floor", hw::Mesh::CreatePrimitive(hw::PrimitiveType::Plane), grey_, {0, 0, 0});
    }
    void TearDown() override { hw::RenderSettings::Reset(); }

    hw::MeshRenderer* Add(const std::string& name, std::shared_ptr<const hw::Mesh> mesh,
                          std::shared_ptr<hw::Material> material, hw::Vector3 at) {
        return run_.AddMesh(name, std::move(mesh), std::move(material), at);
    }
    hw::MeshRenderer* Add(const std::string& name, hw::PrimitiveType type, hw::Vector3 at) {
        return Add(name, hw::Mesh::CreatePrimitive(type), green_, at);
    }
    Picture Draw(bool batching, const std::string& name) {
        Renderer().SetStaticBatching(batching);
        run_.Frames(kSettle);
        return run_.Shot(name);
    }
    // Pixels that differ by more than a little in a channel.
    static size_t Differ(const Picture& a, const Picture& b) {
        size_t differ = 0;
        for (size_t i = 0; i + 2 < a.rgba.size() && i + 2 < b.rgba.size(); i += 4) {
            int d = 0;
            for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            differ += d > 8;
        }
        return differ;
    }
    Picture::Px At(const Picture& p, hw::Vector3 world) {
        hw::Vector3 s = run_.Project(world);
        return p.Mean(s.x, s.y);
    }
    hw::GlRenderSystem& Renderer() { return *run_.loop->renderer(); }
    hw::World& World() { return *run_.world; }

    ReferenceRun run_;
    std::shared_ptr<hw::Material> green_, grey_;
};

bool Green(Picture::Px p) { return p.g > 120 && p.r < 60 && p.b < 60; }

TEST_F(OpaqueMeshes, StillMeshesOfOneMaterialMergeAndDrawTheSamePicture) {
    // All within one cell of the grid (x from 0 to 32), so all in one batch.
    Add("Cube", hw::PrimitiveType::Cube, {0.5f, 0.5f, 0});
    Add("Sphere", hw::PrimitiveType::Sphere, {2.5f, 0.5f, 1});
    hw::MeshRenderer* tall = Add("Tall", hw::PrimitiveType::Cylinder, {4.5f, 1, 0});
    tall->transform()->SetLocalScale({0.5f, 1, 2});  // not uniform: normals must still light it right
    tall->transform()->SetRotation(hw::Quaternion::Euler(0, 30, 0));

    Picture alone = Draw(false, "batching-off");
    const int aloneCalls = Renderer().lastDrawItems();
    Picture merged = Draw(true, "batching-on");
    EXPECT_EQ(Renderer().staticBatchMembers(), 3) << "the three green ones merge; the floor, alone in its material, does not";
    EXPECT_LT(Renderer().lastDrawItems(), aloneCalls);

    ASSERT_EQ(merged.rgba.size(), alone.rgba.size());
    const size_t differ = Differ(alone, merged);
    // Vertices moved to world space before the camera's matrix round a little
    // differently: a few edge pixels at most, never a shape or a shadow.
    EXPECT_LT(differ, alone.rgba.size() / 4 / 2000) << "merging changed the picture";
}

TEST_F(OpaqueMeshes, WhatMovesChangesOrGoesLeavesItsBatch) {
    Add("Still", hw::PrimitiveType::Cube, {-3, 0.5f, 0});
    Add("Still too", hw::PrimitiveType::Sphere, {-1.5f, 0.5f, 2});
    hw::MeshRenderer* moving = Add("Moving", hw::PrimitiveType::Cube, {0, 0.5f, 0});
    hw::MeshRenderer* tinted = Add("Tinted", hw::PrimitiveType::Cube, {3, 0.5f, 0});
    hw::MeshRenderer* going = Add("Going", hw::PrimitiveType::Cube, {0, 0.5f, 3});
    hw::MeshRenderer* falling = Add("Falling", hw::PrimitiveType::Sphere, {-3, 2.5f, 0});
    falling->gameObject()->AddComponent<hw::Rigidbody>()->SetIsKinematic(true);
    Draw(true, "batching-joined");
    const int joined = Renderer().staticBatchMembers();
    EXPECT_EQ(joined, 5) << "five green ones join; the body never does";

    moving->transform()->SetPosition({0, 2.5f, 0});
    auto* outline = tinted->gameObject()->AddComponent<hw::OutlineHighlight>();
    outline->color = {0, 0, 1, 1};
    outline->overlayIntensity = 1;
    outline->width = 0;
    going->gameObject()->SetActive(false);
    run_.Frames(1);
    Picture after = run_.Shot("batching-left");
    EXPECT_EQ(Renderer().staticBatchMembers(), joined - 3);
    EXPECT_TRUE(Green(At(after, {0, 2.5f, 0}))) << "the moved cube is not at its new place";
    EXPECT_FALSE(Green(At(after, {0, 0.5f, 0}))) << "the moved cube was left at its old place";
    Picture::Px blue = At(after, {3, 0.5f, 0});
    EXPECT_TRUE(blue.b > 150 && blue.g < 80) << "the outlined cube lost its tint";
    EXPECT_TRUE(Green(At(after, {-3, 0.5f, 0}))) << "the still cube vanished with the rebuild";

    // Once moved, never again: standing still a while does not bring it back.
    run_.Frames(kSettle);
    EXPECT_EQ(Renderer().staticBatchMembers(), joined - 3);
}

TEST_F(OpaqueMeshes, TheDepthPrepassLeavesThePictureAsItWas) {
    // A wall near the eye (in the pre-pass) half hiding cubes behind it (not in it).
    hw::MeshRenderer* wall = Add("Wall", hw::PrimitiveType::Cube, {-2, 1.5f, -8});
    wall->transform()->SetLocalScale({4, 3, 0.2f});
    wall->SetSharedMaterial(grey_);
    for (int i = 0; i < 4; ++i) Add("Cube " + std::to_string(i), hw::PrimitiveType::Cube, {-3.0f + 2 * i, 0.5f, 0});
    Renderer().SetDepthPrepass(false);
    Picture plain = Draw(true, "prepass-off");
    Renderer().SetDepthPrepass(true);
    Picture prepassed = Draw(true, "prepass-on");
    EXPECT_FALSE(Green(At(prepassed, {-3, 0.5f, 0}))) << "a cube behind the wall shows through it";
    EXPECT_TRUE(Green(At(prepassed, {3, 0.5f, 0}))) << "a cube beside the wall is missing";
    ASSERT_EQ(prepassed.rgba.size(), plain.rgba.size());
    EXPECT_EQ(Differ(plain, prepassed), 0u) << "the pre-pass changed the picture";
}

}  // namespace
}  // namespace hwtest
