#pragma once

#include <string>

namespace hw {

// The asset folder of the source tree the binary was built from: the binary
// lives in build/<preset>/, the assets in assets/ two levels up. Falls back
// to ./assets. Empty when neither exists.
std::string FindAssetRoot();

}  // namespace hw
