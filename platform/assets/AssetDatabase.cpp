/*
 * Finds asset files under a root and its fallback folders, loads them through the loader
 * registered for their type, and shares the results. LoadAny answers from the cache first, then
 * resolves the path, runs the loader and caches what it made. Assets made in code go into the same
 * cache but are also marked as provided, so that a reload can spare them. All of this is one state
 * for the whole process. Set the root first, then the fallbacks, and provide assets last, because
 * changing a folder empties the cache.
 */
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/log/Debug.h"

namespace hw {
namespace {

struct State {
    std::string root = "assets";
    std::vector<std::string> fallbacks;
    std::unordered_map<std::type_index,
                       std::function<std::shared_ptr<const void>(const std::string&, std::string&)>>
        loaders;
    // Keyed by type as well as path, so one file can be held as two kinds of asset without either
    // replacing the other.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    std::set<std::pair<std::type_index, std::string>> provided;
    // A scene names the same few meshes and materials thousands of times: where
    // each was found, and the names made in code, spare a file check apiece.
    std::unordered_map<std::string, std::string> found;
    // Holds paths without their type, because Resolve does not know which type is being asked for.
    std::unordered_set<std::string> providedPaths;
};

// Built on first use, so a loader registered during static initialisation finds it ready.
State& S() {
    static State state;
    return state;
}

}  // namespace

// Drops the fallbacks and all cached assets, provided ones included; the registered loaders stay.
void AssetDatabase::SetRoot(std::string root) {
    S().root = std::move(root);
    S().fallbacks.clear();
    AssetDatabase::ClearCache();
}

void AssetDatabase::AddFallbackRoot(std::string root) {
    S().fallbacks.push_back(std::move(root));
    // A new folder can change where a path leads, so remembered places are dropped. Provided
    // assets go with them.
    AssetDatabase::ClearCache();
}

const std::string& AssetDatabase::Root() {
    return S().root;
}

std::string AssetDatabase::Resolve(const std::string& assetPath, std::string& error) {
    // A part of a file ("models/chair.glb#2") is looked for as its file.
    if (auto hash = assetPath.find('#'); hash != std::string::npos && hash > 0) {
        // The part before the first '#' has no '#' left, so this recurses once. Places are
        // remembered by file, and all parts of one file share the lookup.
        std::string file = Resolve(assetPath.substr(0, hash), error);
        return file.empty() ? file : file + assetPath.substr(hash);
    }
    std::filesystem::path p(assetPath);
    if (assetPath.empty() || p.is_absolute() || assetPath.find('\\') != std::string::npos ||
        assetPath.find('\0') != std::string::npos) {
        error = "asset path '" + assetPath + "' must be relative to the asset folder";
        return {};
    }
    for (const auto& part : p)
        if (part == "..") {
            error = "asset path '" + assetPath + "' may not leave the asset folder";
            return {};
        }
    State& s = S();
    if (auto it = s.found.find(assetPath); it != s.found.end()) return it->second;
    std::filesystem::path primary = std::filesystem::path(s.root) / p;
    // A provided asset may have no file at all, so the disk is not asked.
    if (s.providedPaths.count(assetPath)) return primary.string();
    std::error_code ec;
    if (std::filesystem::exists(primary, ec)) return s.found[assetPath] = primary.string();
    for (const std::string& fallback : s.fallbacks) {
        std::filesystem::path candidate = std::filesystem::path(fallback) / p;
        if (std::filesystem::exists(candidate, ec)) return s.found[assetPath] = candidate.string();
    }
    // A missing file still yields the path under the root, with no error set: an empty result
    // means the path was refused. The miss is not remembered, so a file that appears later is
    // found.
    return primary.string();
}

std::string AssetDatabase::AssetPathOf(const std::string& fullPath) {
    std::vector<std::string> roots{S().root};
    roots.insert(roots.end(), S().fallbacks.begin(), S().fallbacks.end());
    for (const std::string& root : roots) {
        std::error_code ec;
        auto rel = std::filesystem::relative(fullPath, root, ec);
        std::string s = rel.generic_string();
        // A relative path starting with ".." leads out of this root, so the next one is tried. The
        // root comes before the fallbacks, in the order they were added.
        if (!ec && !s.empty() && s.rfind("..", 0) != 0) return s;
    }
    return {};
}

void AssetDatabase::AddLoader(std::type_index type, AnyLoader loader) {
    S().loaders[type] = std::move(loader);
}

// Failures are not cached, so the next request tries again. A cached asset is returned even if its
// type has no loader, which lets provided assets work without one.
std::shared_ptr<const void> AssetDatabase::LoadAny(std::type_index type, const char* kind,
                                                   const std::string& assetPath,
                                                   std::string* error) {
    auto& s = S();
    auto key = std::make_pair(type, assetPath);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    std::string why;
    std::shared_ptr<const void> asset;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        why = std::string("no loader for ") + kind + " assets";
    } else {
        std::string full = Resolve(assetPath, why);
        if (!full.empty()) asset = loader->second(full, why);
        if (!asset && why.empty()) why = "cannot load " + assetPath;
    }
    if (!asset) {
        // A caller that passes `error` gets the message and nothing is logged here; otherwise it
        // goes to the log.
        if (error)
            *error = why;
        else
            Debug::LogError(std::string(kind) + " '" + assetPath + "': " + why);
        return nullptr;
    }
    s.cache[key] = asset;
    return asset;
}

// Replaces an asset already held under the same type and path. Whoever holds the old one keeps it
// through their shared_ptr.
void AssetDatabase::ProvideAny(std::type_index type, const std::string& assetPath,
                               std::shared_ptr<const void> asset) {
    S().cache[std::make_pair(type, assetPath)] = std::move(asset);
    S().provided.insert(std::make_pair(type, assetPath));
    S().providedPaths.insert(assetPath);
}

void AssetDatabase::ClearCache() {
    S().cache.clear();
    S().provided.clear();
    S().found.clear();
    S().providedPaths.clear();
}

void AssetDatabase::ForgetLoaded() {
    State& s = S();
    // Places are forgotten too, so a file that has moved to another of the folders is found again.
    s.found.clear();
    // The step is in the body because erase invalidates the current iterator and returns the next.
    for (auto it = s.cache.begin(); it != s.cache.end();)
        it = s.provided.count(it->first) ? std::next(it) : s.cache.erase(it);
}

}  // namespace hw
