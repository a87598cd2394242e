// Pixels decoded ahead on the workers are the ones a texture decodes when first
// asked for: the same bytes, the same fault and white stand-in for a damaged
// body, and read again from the file once given back.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/PngFile.h"
#include "platform/log/Debug.h"
#include "platform/render/Texture2D.h"
#include "tests/helpers/TempDir.h"

namespace hwtest {
namespace {

class DecodeAheadOn {
public:
    DecodeAheadOn() { hw::Texture2D::DecodeAhead(true); }
    ~DecodeAheadOn() { hw::Texture2D::DecodeAhead(false); }
};

std::shared_ptr<hw::Texture2D> Load(const std::string& path) {
    std::string error;
    auto tex = hw::Texture2D::LoadFile(path, error);
    EXPECT_TRUE(tex) << error;
    return tex;
}

std::vector<std::uint8_t> Gradient(int w, int h, int seed) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 7 + seed), static_cast<std::uint8_t>(y * 11),
                                     static_cast<std::uint8_t>((x ^ y) + seed * 3), static_cast<std::uint8_t>(255 - x)});
    return rgba;
}

TEST(TextureDecodeAhead, SamePixelsAsDecodedWhenAskedAndReadAgainOnceGivenBack) {
    hw::testing::TempDir dir;
    std::vector<std::string> files;
    std::string error;
    for (int i = 0; i < 12; ++i) {
        files.push_back(dir.File("t" + std::to_string(i) + ".png"));
        ASSERT_TRUE(hw::WritePng(files.back(), 37, 23 + i, Gradient(37, 23 + i, i), error)) << error;
    }
    std::vector<std::shared_ptr<hw::Texture2D>> lazy, ahead, dropped;
    for (const std::string& f : files) lazy.push_back(Load(f));
    auto on = std::make_unique<DecodeAheadOn>();
    for (const std::string& f : files) ahead.push_back(Load(f));
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(lazy[i] && ahead[i]);
        EXPECT_EQ(ahead[i]->pixels(), lazy[i]->pixels()) << files[i];
        const std::vector<std::uint8_t> first = ahead[i]->pixels();
        ahead[i]->ReleasePixels();
        EXPECT_TRUE(ahead[i]->pixels().empty() == false && ahead[i]->pixels() == first)
            << "read again after release, " << files[i] << " differs";
    }

    // Pixels replaced before a worker reached them stay replaced.
    auto replaced = Load(files[0]);
    ASSERT_TRUE(replaced->SetPixels(2, 1, std::vector<std::uint8_t>(8, 9)));
    EXPECT_EQ(replaced->pixels(), std::vector<std::uint8_t>(8, 9));

    // Decoding ahead turned off before they were asked for: read from the file then.
    for (const std::string& f : files) dropped.push_back(Load(f));
    on.reset();
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(dropped[i]->pixels(), lazy[i]->pixels()) << "given back, " << files[i];
}

TEST(TextureDecodeAhead, DamagedBodyFailsAsWhenDecodedOnAsking) {
    hw::testing::TempDir dir;
    const std::string file = dir.File("damaged.png");
    std::string error;
    ASSERT_TRUE(hw::WritePng(file, 16, 8, Gradient(16, 8, 1), error)) << error;
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 60u);
    // The header (and so the size) stays readable; the compressed body does not.
    for (size_t i = 41; i < bytes.size() - 16; ++i) bytes[i] = static_cast<char>(0xA5);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    std::vector<std::string> messages;
    for (bool ahead : {false, true}) {
        hw::LogCapture log;
        std::unique_ptr<DecodeAheadOn> on = ahead ? std::make_unique<DecodeAheadOn>() : nullptr;
        auto tex = Load(file);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->pixels(), std::vector<std::uint8_t>(16 * 8 * 4, 255)) << "not drawn white";
        ASSERT_EQ(log.Count(hw::LogLevel::Error), 1u);
        messages.push_back(log.Entries().back().text);
    }
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_NE(messages[0].find("damaged.png"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("cannot decode image"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace hwtest
