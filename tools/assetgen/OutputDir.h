#pragma once
// The generators own their output folders: files of their kind that no recipe
// names any more are removed, so a renamed asset does not linger.
#include <filesystem>
#include <set>
#include <string>

namespace hw::assetgen {

inline void RemoveStale(const std::filesystem::path& dir, const std::string& extension,
                        const std::set<std::string>& keep) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const auto& path = entry.path();
        if (path.extension() == extension && !keep.contains(path.stem().string()))
            std::filesystem::remove(path, ec);
    }
}

}  // namespace hw::assetgen
