// hw_texgen RECIPES.json OUT_DIR
// Paints every texture, icon and picture of the recipe file as
// OUT_DIR/<name>.png: surfaces as RGB, icons as RGBA, pictures (icons' shapes
// filling the whole square, such as a poster's art) as RGB. Exits with 1 and
// one line on stderr on the first bad recipe or failed write.
#include <stb/stb_image_write.h>

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "OutputDir.h"
#include "Painters.h"

namespace {

int Fail(const std::string& message) {
    fmt::print(stderr, "hw_texgen: {}\n", message);
    return 1;
}

// Copies the first `channels` bytes of each 4-byte pixel: without alpha, the second pixel gives
// bytes 4, 5 and 6 and skips 7.
bool WritePng(const std::filesystem::path& path, const hw::assetgen::Image& image, bool alpha) {
    std::vector<std::uint8_t> pixels;
    const int channels = alpha ? 4 : 3;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        pixels.insert(pixels.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                      image.rgba.begin() + static_cast<std::ptrdiff_t>(i) + channels);
    // The last argument is the row size in bytes, with no padding between rows. stb returns 0 on
    // failure.
    return stbi_write_png(path.c_str(), image.width, image.height, channels, pixels.data(),
                          image.width * channels) != 0;
}

}  // namespace

// Recipes are painted and written one at a time, so a bad one stops the run with the earlier
// images already on disk.
int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: hw_texgen RECIPES.json OUT_DIR");
    std::ifstream in(argv[1]);
    if (!in) return Fail(fmt::format("cannot read {}", argv[1]));
    std::stringstream text;
    text << in.rdbuf();
    // The flags turn exceptions off and allow comments; bad input comes back as a discarded value,
    // tested next.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object())
        return Fail(fmt::format("{} is not a JSON object", argv[1]));
    // A misspelt group would otherwise be skipped without a word.
    for (const auto& item : doc.items())
        if (item.key() != "textures" && item.key() != "icons" && item.key() != "pictures")
            return Fail(fmt::format("{}: unknown field '{}'", argv[1], item.key()));

    const std::filesystem::path outDir = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) return Fail(fmt::format("cannot create {}: {}", outDir.string(), ec.message()));
    std::set<std::string> written;
    for (const char* group : {"textures", "icons", "pictures"}) {
        // An absent group reads as an empty list. `value` returns a temporary, which the const
        // reference keeps alive for the loop.
        const auto& list = doc.value(group, nlohmann::json::array());
        if (!list.is_array()) return Fail(fmt::format("{}: {} must be a list", argv[1], group));
        const bool icons = std::string(group) == "icons";
        // Icons and pictures share one painter; they differ in that only icons are written with
        // alpha.
        const bool shapes = icons || std::string(group) == "pictures";
        for (const auto& recipe : list) {
            hw::assetgen::Image image;
            std::string name, error;
            const bool ok = shapes ? hw::assetgen::PaintIcon(recipe, image, name, error)
                                   : hw::assetgen::PaintSurface(recipe, image, name, error);
            if (!ok) return Fail(fmt::format("{}: {}", argv[1], error));
            // One set serves all three groups because their files share a directory: an icon and a
            // texture of the same name would overwrite each other. Testing before the write leaves
            // the first file intact.
            if (!written.insert(name).second)
                return Fail(fmt::format("{}: '{}' is defined twice", argv[1], name));
            if (!WritePng(outDir / (name + ".png"), image, icons))
                return Fail(fmt::format("cannot write {}", (outDir / (name + ".png")).string()));
        }
    }
    // Runs only after all groups succeed, when `written` holds every name in the recipe file.
    hw::assetgen::RemoveStale(outDir, ".png", written);
    return 0;
}
