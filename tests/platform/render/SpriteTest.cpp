/*
 * Checks how image files become sprites, using small files written to a temporary directory that
 * serves as the asset root. SetUp registers the render types and moves the root, which is shared
 * static state, so TearDown points it back at "assets". Two tests load through AssetRef, and one
 * builds a Sprite straight from a texture to check the rectangle arithmetic alone.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "platform/assets/Asset.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"
#include "tests/helpers/TempDir.h"

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        hw::RegisterRenderTypes();
        hw::AssetDatabase::SetRoot(dir.Path());
    }
    void TearDown() override { hw::AssetDatabase::SetRoot("assets"); }
    hw::testing::TempDir dir;
};

TEST_F(SpriteTest, PngBecomesAWholeTextureSpriteWithRowsFromTheBottom) {
    // 3 x 2, written top row first: red, green, blue over white, black, half-clear grey.
    const unsigned char px[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};
    // The last argument is the stride in bytes: 3 pixels of 4 channels make 12.
    ASSERT_TRUE(stbi_write_png(dir.File("icon.png").c_str(), 3, 2, 4, px, 3 * 4));

    hw::AssetRef<hw::Sprite> ref("icon.png");
    ASSERT_TRUE(ref);
    const hw::Sprite& s = *ref.Get();
    ASSERT_TRUE(s.texture());
    EXPECT_EQ(s.texture()->width(), 3);
    EXPECT_EQ(s.texture()->height(), 2);
    EXPECT_EQ(s.rect(), (hw::Rect{0, 0, 3, 2}));
    EXPECT_EQ(s.pivot(), (hw::Vector2{0.5f, 0.5f}));
    // 3 pixels give 0.03 units, so a sprite made from a plain image has 100 pixels per unit.
    EXPECT_FLOAT_EQ(s.size().x, 0.03f);
    EXPECT_EQ(s.uvRect(), (hw::Rect{0, 0, 1, 1}));
    // Row 1 is the file's top row.
    EXPECT_EQ(s.texture()->GetPixel(0, 1), hw::Color::red());
    EXPECT_EQ(s.texture()->GetPixel(2, 1), hw::Color::blue());
    EXPECT_EQ(s.texture()->GetPixel(1, 0), hw::Color::black());
    EXPECT_NEAR(s.texture()->GetPixel(2, 0).a, 128 / 255.0f, 1e-6f);
    // The same path is one shared asset.
    EXPECT_EQ(hw::AssetRef<hw::Sprite>("icon.png").Get(), ref.Get());
}

TEST_F(SpriteTest, SubRectIsClampedToTheTexture) {
    auto tex = std::make_shared<hw::Texture2D>(64, 32);
    // The requested 32 x 32 runs past both edges: 64 - 48 leaves 16 across and 32 - 16 leaves 16
    // up. The UV values follow from the clamped rectangle, 48/64 = 0.75 and 16/64 = 0.25, and at
    // 16 pixels per unit the size is 1 x 1.
    hw::Sprite s(tex, {48, 16, 32, 32}, {0, 0}, 16);
    EXPECT_EQ(s.rect(), (hw::Rect{48, 16, 16, 16}));
    EXPECT_EQ(s.uvRect(), (hw::Rect{0.75f, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(s.size(), (hw::Vector2{1, 1}));
}

TEST_F(SpriteTest, UnreadableImagesGiveAnErrorNotASprite) {
    hw::testing::WriteFile(dir.File("broken.png"), "not a png at all");
    // Must exist before the loads, since it counts one error for each failed reference.
    hw::LogCapture log;
    EXPECT_FALSE(hw::AssetRef<hw::Sprite>("broken.png"));
    EXPECT_FALSE(hw::AssetRef<hw::Sprite>("absent.png"));
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("broken.png"));
}

}  // namespace
