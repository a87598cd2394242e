#pragma once

#include <string>

namespace hw {

// The asset folder of the source tree the binary was built from: the binary
// lives in build/<preset>/, the assets in assets/ two levels up. Falls back
// to ./assets. Empty when neither exists.
std::string FindAssetRoot();

// The sounds and textures the build generates, beside the binary
// (build/<preset>/generated/assets). Empty when they are not there.
std::string FindGeneratedAssetRoot();

}  // namespace hw
