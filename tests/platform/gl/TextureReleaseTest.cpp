// The renderer gives back a texture's pixels once they are uploaded: read from a
// file they come back as they were when asked for again; changed in code, they stay.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/PngFile.h"
#include "platform/render/Texture2D.h"
#include "tests/helpers/TempDir.h"

namespace hwtest {
namespace {

TEST(TextureRelease, FilePixelsComeBackAndChangedOnesAreKept) {
    hw::testing::TempDir dir;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4 * 2; ++i) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(30 * i), 7, 200, 255});
    std::string error;
    ASSERT_TRUE(hw::WritePng(dir.File("t.png"), 4, 2, rgba, error)) << error;
    auto tex = hw::Texture2D::LoadFile(dir.File("t.png"), error);
    ASSERT_TRUE(tex) << error;
    const std::vector<std::uint8_t> first = tex->pixels();
    ASSERT_EQ(first.size(), 4u * 2 * 4);
    const std::uint64_t version = tex->version();

    tex->ReleasePixels();
    EXPECT_EQ(tex->pixels(), first) << "the pixels read again differ";
    EXPECT_EQ(tex->version(), version) << "reading them again made the renderer upload again";

    tex->SetPixel(1, 1, hw::Color{1, 0, 0, 1});
    tex->ReleasePixels();
    const hw::Color c = tex->GetPixel(1, 1);
    EXPECT_TRUE(c.r == 1 && c.g == 0) << "a pixel changed in code was lost";
}

}  // namespace
}  // namespace hwtest
