/*
 * Finds the asset folders by starting from the location of the running binary, so the result does
 * not depend on the working directory unless that search fails. Neither function keeps any state;
 * each call looks at the disk again.
 */
#include "platform/app/AssetRoot.h"

#include <filesystem>
#include <system_error>

namespace hw {

std::string FindAssetRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // This link exists on Linux. Where it cannot be read, `ec` is set and only ./assets is tried.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // From build/dev/hearthwork this tries build/dev, build and then the source tree. The
        // CMakeLists.txt beside it keeps an unrelated assets folder on the way up from being
        // taken.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            fs::path candidate = dir / "assets";
            if (fs::is_directory(candidate, ec) && fs::exists(dir / "CMakeLists.txt", ec))
                return candidate.string();
        }
        // An installed game: <prefix>/bin/hearthwork and <prefix>/share/hearthwork/assets.
        fs::path installed = exe.parent_path().parent_path() / "share" / "hearthwork" / "assets";
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    if (fs::is_directory("assets", ec)) return "assets";
    return {};
}

}  // namespace hw

namespace hw {

// Unlike the search above, this one does not climb: it tries the binary's own folder, then the
// installed layout.
std::string FindGeneratedAssetRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a path to the binary (a browser's file system): beside the assets.
    if (ec) return fs::is_directory("generated/assets", ec) ? "generated/assets" : std::string();
    fs::path generated = exe.parent_path() / "generated" / "assets";
    if (fs::is_directory(generated, ec)) return generated.string();
    fs::path installed = exe.parent_path().parent_path() / "share" / "hearthwork" / "generated";
    return fs::is_directory(installed, ec) ? installed.string() : std::string();
}

}  // namespace hw
