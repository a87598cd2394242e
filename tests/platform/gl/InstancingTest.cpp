// Meshes that share a mesh and a material are drawn together: each must still
// land at its own place, and what sets one apart (its own material, an
// outline's tint) must not spread to the others. Drawing every mesh alone
// gives the very same picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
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

// Draws cubes that share one mesh and one material, and reads the picture at the pixels where they
// should stand. Cubes go in through Add; Draw sets the instancing switch, runs one frame and takes
// the shot, and At projects a world point into that shot. A change to the scene therefore shows
// only in a picture from a later Draw.
class Instancing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!run_.OpenBare(why)) GTEST_SKIP() << "no OpenGL window here: " << why;
        run_.AddEyeAndSun();

        cube_ = hw::Mesh::CreatePrimitive(hw::PrimitiveType::Cube);
        grey_ = hw::Material::Create("Standard");
        grey_->SetColor({0.8f, 0.8f, 0.8f, 1});
        Add("Floor", hw::Mesh::CreatePrimitive(hw::PrimitiveType::Plane), grey_, {0, 0, 0});
        // Unlit, so a cube reads as the same green on any face, in sun or shadow; the narrow
        // limits in Green rely on that.
        green_ = hw::Material::Create("Unlit/Color");
        green_->SetColor({0, 1, 0, 1});
    }

    hw::MeshRenderer* Add(const std::string& name, std::shared_ptr<const hw::Mesh> mesh,
                          std::shared_ptr<hw::Material> material, hw::Vector3 at) {
        return run_.AddMesh(name, std::move(mesh), std::move(material), at);
    }
    hw::MeshRenderer* Cube(const std::string& name, hw::Vector3 at) { return Add(name, cube_, green_, at); }

    Picture Draw(bool instancing, const std::string& name) {
        run_.loop->renderer()->SetInstancing(instancing);
        run_.Frames(1);
        return run_.Shot(name);
    }
    Picture::Px At(const Picture& p, hw::Vector3 world) {
        hw::Vector3 s = run_.Project(world);
        return p.Mean(s.x, s.y);
    }
    hw::World& World() { return *run_.world; }

    // GoogleTest calls this even when SetUp skipped, so it must not touch anything that needs run_
    // to be open.
    void TearDown() override { hw::RenderSettings::Reset(); }

    // Declared before the mesh and materials, so it is destroyed after the fixture has let go of
    // them.
    ReferenceRun run_;
    std::shared_ptr<hw::Mesh> cube_;
    std::shared_ptr<hw::Material> grey_, green_;
};

bool Green(Picture::Px p) { return p.g > 200 && p.r < 40 && p.b < 40; }
bool Black(Picture::Px p) { return p.sum() < 30; }

TEST_F(Instancing, EachSharedCubeAtItsPlaceAndOwnMaterialsKeepTheirColour) {
    const std::vector<hw::Vector3> places = {{-4, 0.5f, 0}, {-2, 0.5f, 2}, {0, 0.5f, 0}, {2, 0.5f, 2}};
    for (size_t i = 0; i < places.size(); ++i) Cube("Cube " + std::to_string(i), places[i]);
    hw::MeshRenderer* own = Cube("Own", {4, 0.5f, 0});
    // Set through material(), not on green_: red on the shared material would turn the four cubes
    // at places red too.
    own->material()->SetColor({1, 0, 0, 1});
    hw::MeshRenderer* tinted = Cube("Tinted", {0, 2.5f, 0});
    auto* outline = tinted->gameObject()->AddComponent<hw::OutlineHighlight>();
    outline->color = {0, 0, 1, 1};
    outline->overlayIntensity = 1;
    // With no width, no rim can stray to the point checked beside this cube.
    outline->width = 0;

    Picture alone = Draw(false, "instancing-off");
    // Read before the next Draw, whose frame replaces the count.
    const int aloneCalls = run_.loop->renderer()->lastDrawItems();
    Picture together = Draw(true, "instancing-on");
    const int togetherCalls = run_.loop->renderer()->lastDrawItems();

    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_TRUE(Green(At(together, places[i]))) << "cube " << i << " is missing from its place";
    Picture::Px red = At(together, {4, 0.5f, 0});
    EXPECT_TRUE(red.r > 200 && red.g < 40) << "the cube with its own material took the shared colour";
    Picture::Px blue = At(together, {0, 2.5f, 0});
    EXPECT_TRUE(blue.b > 200 && blue.g < 40) << "the outlined cube lost its tint";
    // The tinted cube spans x -0.5 to 0.5, so x -1 at its height is half a unit clear of it.
    EXPECT_TRUE(Black(At(together, {-1, 2.5f, 0}))) << "a cube showed where none stands";
    EXPECT_LT(togetherCalls, aloneCalls);

    // Must stop the test on a mismatch, since the loop below indexes both pictures by the size of
    // one.
    ASSERT_EQ(together.rgba.size(), alone.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < alone.rgba.size(); ++i) differ += alone.rgba[i] != together.rgba[i];
    EXPECT_EQ(differ, 0u) << "drawing the cubes together changed the picture (shadows included)";
}

TEST_F(Instancing, AMovedCubeIsDrawnAtItsNewPlace) {
    Cube("Still", {-2, 0.5f, 0});
    hw::MeshRenderer* moving = Cube("Moving", {2, 0.5f, 0});
    // Drawn once before the move, so a place kept over from this frame would show in the next
    // picture.
    Picture before = Draw(true, "instancing-before-move");
    ASSERT_TRUE(Green(At(before, {2, 0.5f, 0})));

    moving->transform()->SetPosition({0, 2.5f, 0});
    Picture after = Draw(true, "instancing-after-move");
    EXPECT_TRUE(Green(At(after, {0, 2.5f, 0})));
    EXPECT_FALSE(Green(At(after, {2, 0.5f, 0}))) << "the cube was left at its old place";
    // The cube that stayed shares its mesh and material with the moved one and must not shift with
    // it.
    EXPECT_TRUE(Green(At(after, {-2, 0.5f, 0})));
}

}  // namespace
}  // namespace hwtest
