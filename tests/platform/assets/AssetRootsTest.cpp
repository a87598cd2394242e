/*
 * Checks how an asset path becomes a file path: the root is searched first, then the fallback, and
 * paths that would leave the root are refused with an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Asset.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetRoots, RootFirstThenFallbacksAndNoEscape) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path base = fs::temp_directory_path() / ("hw-roots-" + std::to_string(::getpid()));
    fs::create_directories(base / "src/sounds");
    fs::create_directories(base / "gen/sounds");
    std::ofstream(base / "src/sounds/a.wav") << "x";
    // a.wav exists in both folders, so the first row passes only if the root wins over the
    // fallback.
    std::ofstream(base / "gen/sounds/a.wav") << "x";
    std::ofstream(base / "gen/sounds/b.wav") << "x";
    hw::AssetDatabase::SetRoot((base / "src").string());
    hw::AssetDatabase::AddFallbackRoot((base / "gen").string());

    struct Row {
        const char* path;
        fs::path expected;  // empty: refused
    };
    const Row rows[] = {
        {"sounds/a.wav", base / "src/sounds/a.wav"},
        {"sounds/b.wav", base / "gen/sounds/b.wav"},
        {"sounds/c.wav", base / "src/sounds/c.wav"},  // missing: named under the root
        {"../secret", {}},
        {"sounds/../../x", {}},
        {"/etc/passwd", {}},
        {"", {}},
    };
    for (const Row& r : rows) {
        std::string error;
        std::string got = hw::AssetDatabase::Resolve(r.path, error);
        EXPECT_EQ(got, r.expected.string()) << r.path;
        // A missing file is no error here; only refused paths fill in the error text.
        EXPECT_EQ(error.empty(), !r.expected.empty()) << r.path;
    }
    hw::AssetDatabase::SetRoot("assets");
    fs::remove_all(base);
}

}  // namespace
