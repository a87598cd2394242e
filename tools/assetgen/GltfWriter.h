#pragma once
// Writes a Model as binary glTF 2.0 (.glb), in glTF's right-handed frame: the
// game's X is mirrored, so a model still faces +Z and its left is glTF's +X.
#include <string>

#include "Model.h"

namespace hw::assetgen {

// The .glb file's bytes; empty with `error` set when tinygltf refuses it.
std::string WriteGlb(const Model& model, std::string& error);

}  // namespace hw::assetgen
