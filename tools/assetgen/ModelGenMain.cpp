// hw_modelgen RECIPES.json OUT_DIR
// Builds every model of the recipe file as OUT_DIR/<name>.glb (binary glTF
// 2.0). Exits with 1 and one line on stderr on the first bad recipe or
// failed write.
#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Builders.h"
#include "GltfWriter.h"
#include "OutputDir.h"
#include "RecipeFile.h"

namespace {

// Returns the exit code, so that main can report and leave in one statement.
int Fail(const std::string& message) {
    fmt::print(stderr, "hw_modelgen: {}\n", message);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: hw_modelgen RECIPES.json OUT_DIR");
    nlohmann::json doc;
    std::string readError;
    if (!hw::assetgen::ReadRecipeFile(argv[1], doc, readError)) return Fail(readError);

    hw::assetgen::ModelBook book;
    std::string error;
    if (!hw::assetgen::ParseModelBook(doc, book, error)) return Fail(fmt::format("{}: {}", argv[1], error));

    const std::filesystem::path outDir = argv[2];
    std::error_code ec;
    // A folder that already exists sets no error, so repeated runs pass.
    std::filesystem::create_directories(outDir, ec);
    if (ec) return Fail(fmt::format("cannot create {}: {}", outDir.string(), ec.message()));
    std::set<std::string> written;
    for (const auto& recipe : book.models) {
        // An empty string is WriteGlb's sign of failure; the reason is then in `error`.
        const std::string bytes = hw::assetgen::WriteGlb(hw::assetgen::BuildModel(recipe, book), error);
        if (bytes.empty()) return Fail(fmt::format("model '{}': {}", recipe.name, error));
        const auto path = outDir / (recipe.name + ".glb");
        std::ofstream out(path, std::ios::binary);
        // Flushed here because the stream's destructor would swallow a late write error, such as a
        // full disk.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
            return Fail(fmt::format("cannot write {}", path.string()));
        written.insert(recipe.name);
    }
    // Reached only once every model is written. A failure above returns first, so older .glb files
    // are not removed, though models written before it keep their new bytes.
    hw::assetgen::RemoveStale(outDir, ".glb", written);
    return 0;
}
