// The texture generator: the images the build made, and its refusals.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <memory>

#include "ToolRun.h"

namespace {

using hwtools::ReadRecipes;
using hwtools::ScratchTest;
namespace fs = std::filesystem;

// Checks the texture generator's images against the recipes in textures.json. The first two tests
// decode PNG files that must already be in the generated assets folder, and look at size, channel
// count, seams and transparency through Png and its At accessor. The remaining two start the
// generator in a scratch folder: one compares a fresh run with the built files, the other feeds it
// faulty recipes and expects each to be refused.
const fs::path kTextures = fs::path(HW_GENERATED_ASSETS_DIR) / "textures";

struct Png {
    int width = 0, height = 0, channels = 0;
    // Pixels come from stb_image's allocator, so the deleter has to be stbi_image_free. Owning
    // them this way makes Png movable but not copyable.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // Rows run one after another with channels interleaved: in an image 4 wide with 3 channels,
    // At(2, 1, 0) reads byte (1 * 4 + 2) * 3 = 18. Returning int lets callers subtract without
    // wrapping round. Coordinates are not range-checked.
    int At(int x, int y, int c) const { return pixels.get()[(y * width + x) * channels + c]; }
};

bool Load(const fs::path& path, Png& png) {
    // The final 0 keeps the file's own channel count instead of converting, which is what lets the
    // tests tell RGB from RGBA. A failed load returns null.
    png.pixels.reset(stbi_load(path.c_str(), &png.width, &png.height, &png.channels, 0));
    return png.pixels != nullptr;
}

// Mean colour difference across the wrap (last column to first, or last row
// to first) against the mean difference between neighbours inside the image.
// A seamless texture's wrap looks like any other neighbour pair.
bool WrapsSeamlessly(const Png& png, bool across, double& wrap, double& inside) {
    // n counts the lines along the direction tested, m the pixels in each such line. Checking left
    // to right compares columns, otherwise rows.
    const int n = across ? png.width : png.height, m = across ? png.height : png.width;
    // Mean absolute difference per channel between lines a and b, on the 0 to 255 scale.
    auto diff = [&](int a, int b) {
        double sum = 0;
        for (int k = 0; k < m; ++k)
            for (int c = 0; c < png.channels; ++c)
                sum += across ? std::abs(png.At(a, k, c) - png.At(b, k, c))
                              : std::abs(png.At(k, a, c) - png.At(k, b, c));
        return sum / (m * png.channels);
    };
    wrap = diff(n - 1, 0);
    inside = 0;
    // An image n lines wide has n - 1 neighbouring pairs, so n must be at least 2.
    for (int i = 1; i < n; ++i) inside += diff(i - 1, i);
    inside /= n - 1;
    // With a mean inner difference of 3 the wrap may reach 7. The added 1 keeps nearly flat
    // images, whose inner difference is close to 0, from failing over a rounding step.
    return wrap <= 2.0 * inside + 1.0;
}

TEST(GeneratedTextures, SurfacesHaveTheirSizeAndTileSeamlessly) {
    const auto recipes = ReadRecipes("textures.json");
    ASSERT_FALSE(recipes["textures"].empty());
    for (const auto& t : recipes["textures"]) {
        const std::string name = t["name"];
        SCOPED_TRACE(name);
        Png png;
        ASSERT_TRUE(Load(kTextures / (name + ".png"), png));
        // A surface recipe without a size is expected at 256 pixels square; icons and pictures
        // default to 64 in the next test.
        EXPECT_EQ(png.width, hwtools::FieldOr(t, "size", 256));
        EXPECT_EQ(png.height, hwtools::FieldOr(t, "size", 256));
        EXPECT_EQ(png.channels, 3);
        double wrap = 0, inside = 0;
        EXPECT_TRUE(WrapsSeamlessly(png, true, wrap, inside))
            << "left/right " << wrap << " vs " << inside;
        // The sky is a gradient from zenith to ground: it wraps sideways only,
        // which also shows that the check sees a real seam.
        const bool tilesDown = t["kind"] != "sky";
        // Compared for equality, so a sky that did wrap from top to bottom would fail just as a
        // surface that didn't.
        EXPECT_EQ(WrapsSeamlessly(png, false, wrap, inside), tilesDown)
            << "top/bottom " << wrap << " vs " << inside;
    }
}

// Icons stand on a transparent ground; pictures are shown whole on a surface, without
// alpha. Both at the size their recipe asks.
TEST(GeneratedTextures, IconsHaveTheirSizeOnATransparentGroundAndPicturesNoAlpha) {
    const auto recipes = ReadRecipes("textures.json");
    ASSERT_FALSE(recipes["pictures"].empty());
    for (const char* group : {"icons", "pictures"}) {
        const bool icon = std::string(group) == "icons";
        for (const auto& recipe : recipes[group]) {
            const std::string name = recipe["name"];
            SCOPED_TRACE(name);
            Png png;
            ASSERT_TRUE(Load(kTextures / (name + ".png"), png));
            const int size = hwtools::FieldOr(recipe, "size", 64);
            EXPECT_EQ(png.width, size);
            EXPECT_EQ(png.height, size);
            // Stops the test on a mismatch because the alpha reads below use channel 3, which a
            // three-channel image doesn't have.
            ASSERT_EQ(png.channels, icon ? 4 : 3);
            if (!icon) continue;
            // Alpha must be exactly 0 in all four corners, so a shape or background that reaches a
            // corner fails.
            for (const auto& [x, y] :
                 {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
                EXPECT_EQ(png.At(x, y, 3), 0) << "corner " << x << "," << y;
            // Any pixel that isn't fully transparent counts, soft edges included. At size 64 the
            // integer division gives 409, so at least 410 of the 4096 pixels must be drawn; this
            // catches an icon that came out blank.
            int drawn = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) drawn += png.At(x, y, 3) > 0;
            EXPECT_GT(drawn, size * size / 10) << "too little drawn";
        }
    }
}

using TexGenRun = ScratchTest;

TEST_F(TexGenRun, MakesTheSameBytesEveryTime) {
    const auto out = dir / "textures";
    const auto result = Run(HW_TEXGEN, fs::path(HW_ASSETGEN_DIR) / "textures.json", out);
    // Stops here on failure, with the tool's own error text, instead of reporting every image as
    // different.
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const auto recipes = ReadRecipes("textures.json");
    // The three groups share one flat output folder, so names are looked up there without regard
    // to group.
    for (const char* group : {"textures", "icons", "pictures"})
        for (const auto& t : recipes[group]) {
            const std::string file = t["name"].get<std::string>() + ".png";
            EXPECT_TRUE(hwtools::ReadText(out / file) == hwtools::ReadText(kTextures / file))
                << file << " differs";
        }
}

TEST_F(TexGenRun, RefusesBadRecipesWithOneClearLine) {
    // Pairs of a complete recipe file and text its error line must contain. Shapes count from 1 in
    // the expected message, and the last entry shows that a misspelt top-level key is refused
    // rather than ignored.
    const std::pair<const char*, const char*> kBad[] = {
        {R"({"textures":[{"name":"a","kind":"marble","colors":["#000000","#ffffff"]}]})",
         "unknown kind 'marble'"},
        {R"({"textures":[{"name":"a","kind":"brick","rows":7,"colors":["#000000","#111111","#ffffff"]}]})",
         "rows must be even"},
        {R"({"textures":[{"name":"a","kind":"grass","colors":["#00ff00","green"]}]})",
         "'\"green\"' is not a colour"},
        {R"({"textures":[{"name":"a","kind":"grass","colors":["#00ff00"]}]})",
         "colors must list 2 colours"},
        {R"({"textures":[{"name":"a","kind":"water","size":-8,"colors":["#000000","#ffffff"]}]})",
         "size must be a whole number of pixels"},
        {R"({"icons":[{"name":"a","shapes":[{"circle":[0.5,0.5,0.2],"ring":[0.5,0.5,0.2,0.1],"color":"#ffffff"}]}]})",
         "icon 'a' shape 1: needs exactly one of"},
        {R"({"icons":[{"name":"a","shapes":[{"line":[0,0,1],"color":"#ffffff"}]}]})",
         "line needs 5 to 5 values"},
        {R"({"icons":[{"name":"a","shapes":[{"circle":[0.5,0.5,0.2]}]}]})",
         "color must be a string"},
        {R"({"texture":[]})", "unknown field 'texture'"},
    };
    for (const auto& [recipes, message] : kBad) {
        // The recipe text itself labels a failure, as these cases carry no separate description.
        SCOPED_TRACE(recipes);
        ExpectRefused(HW_TEXGEN, recipes, message, "a.png");
    }
}

}  // namespace
