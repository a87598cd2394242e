#pragma once
// Asset kinds the scene loader loads while it checks a file, so a scene that
// names an asset which will not load is refused before anything is built.
// Other kinds are only checked to exist as files. Templates and data assets
// are registered here by the loader; an asset area may add its kinds:
//   hw::CheckAssetsOnLoad<AudioClip>();

#include <functional>
#include <string>
#include <typeindex>

#include "platform/assets/Asset.h"

namespace hw {

using AssetProbe = std::function<bool(const std::string& assetPath, std::string& error)>;
void AddAssetProbe(std::type_index type, AssetProbe probe);
// Null when the kind has no probe.
const AssetProbe* FindAssetProbe(std::type_index type);

template <class T>
void CheckAssetsOnLoad() {
    AddAssetProbe(typeid(T), [](const std::string& path, std::string& error) {
        return static_cast<bool>(AssetDatabase::Load<T>(path, &error));
    });
}

}  // namespace hw
