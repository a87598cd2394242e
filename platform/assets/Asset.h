#pragma once
// Assets named by path (sounds, sprites, materials, clips, data records),
// loaded once and shared. Paths are relative to the asset root, '/'-separated;
// absolute paths and ".." are refused. A path may name a part of a file after
// a '#' ("models/chair.glb#2"): the file is found as usual and its loader is
// given the part too.
//
// An asset type declares   static constexpr const char* kAssetKind = "AudioClip";
// and registers a loader with AssetDatabase::RegisterLoader<T>(). Fields of type
// AssetRef<T> are then set from a path in scene files and copied by path.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/objects/FieldTraits.h"

namespace hw {

class AssetDatabase {
public:
    // Makes an asset of T from the file at `fullPath`; on failure returns null and sets `error`.
    template <class T>
    using Loader =
        std::function<std::shared_ptr<T>(const std::string& fullPath, std::string& error)>;

    static void SetRoot(std::string root);
    static const std::string& Root();
    // Folders searched after the root, in order (generated sounds and textures
    // live in the build tree). Cleared by SetRoot.
    static void AddFallbackRoot(std::string root);
    // The file system path of an asset path, or "" (and `error`) when the path is refused.
    // Where a file was found is remembered until ClearCache or ForgetLoaded; a file
    // not found is looked for again each time.
    static std::string Resolve(const std::string& assetPath, std::string& error);

    // The asset path of a file under the root or a fallback folder, or "" when it is under neither.
    static std::string AssetPathOf(const std::string& fullPath);

    template <class T>
    static void RegisterLoader(Loader<T> loader);

    // Loads (or returns the cached) asset; null with an error message when it cannot.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& assetPath,
                                         std::string* error = nullptr);

    // Puts an asset made in code under a path, so scene files can name it.
    template <class T>
    static void Provide(const std::string& assetPath, std::shared_ptr<const T> asset);

    static void ClearCache();
    // Drops every asset read from disk, so the next use reads the file again (hot
    // reload); assets provided in code stay.
    static void ForgetLoaded();

private:
    using AnyLoader = std::function<std::shared_ptr<const void>(const std::string&, std::string&)>;
    static void AddLoader(std::type_index type, AnyLoader loader);
    static std::shared_ptr<const void> LoadAny(std::type_index type, const char* kind,
                                               const std::string& assetPath, std::string* error);
    static void ProvideAny(std::type_index type, const std::string& assetPath,
                           std::shared_ptr<const void> asset);
};

// A field that names an asset. Empty when no path is set or the asset failed to load.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : path_(std::move(path)) {
        if (!path_.empty()) asset_ = AssetDatabase::Load<T>(path_);
    }
    AssetRef(std::string path, std::shared_ptr<const T> asset)
        : path_(std::move(path)), asset_(std::move(asset)) {}

    const T* Get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return static_cast<bool>(asset_); }
    const std::string& path() const { return path_; }
    const std::shared_ptr<const T>& shared() const { return asset_; }
    bool operator==(const AssetRef& o) const { return asset_ == o.asset_ && path_ == o.path_; }

private:
    std::string path_;
    std::shared_ptr<const T> asset_;
};

template <class T>
void AssetDatabase::RegisterLoader(Loader<T> loader) {
    AddLoader(typeid(T), [loader](const std::string& full, std::string& error) {
        return std::static_pointer_cast<const void>(loader(full, error));
    });
}

template <class T>
std::shared_ptr<const T> AssetDatabase::Load(const std::string& assetPath, std::string* error) {
    return std::static_pointer_cast<const T>(LoadAny(typeid(T), T::kAssetKind, assetPath, error));
}

template <class T>
void AssetDatabase::Provide(const std::string& assetPath, std::shared_ptr<const T> asset) {
    ProvideAny(typeid(T), assetPath, std::static_pointer_cast<const void>(std::move(asset)));
}

template <class T>
struct FieldTraits<AssetRef<T>> {
    static constexpr bool supported = true;
    static TypeDesc Desc() {
        TypeDesc d{ValueKind::Asset, std::type_index(typeid(T)), {}, T::kAssetKind};
        return d;
    }
    static Value ToValue(const AssetRef<T>& a) {
        return a.path().empty() ? Value() : Value(a.path());
    }
    static bool FromValue(const Value& v, AssetRef<T>& out) {
        if (v.IsNone()) return out = AssetRef<T>(), true;
        const std::string* path = v.As<std::string>();
        if (!path) return false;
        if (path->empty()) return out = AssetRef<T>(), true;
        auto asset = AssetDatabase::Load<T>(*path);
        if (!asset) return false;
        out = AssetRef<T>(*path, std::move(asset));
        return true;
    }
};

}  // namespace hw
