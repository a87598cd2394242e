#pragma once
// Checks an expanded tree against the type registry before anything is made:
// fields exist and take the values given, references resolve, required
// references are set, layer names are known and, for scenes, every manager a
// component reaches through its slot is provided by the scene or a kept object.

#include "platform/loader/LoadReport.h"
#include "platform/loader/internal/SceneTree.h"

namespace hw {
class World;
}

namespace hw::loader {

struct CheckOptions {
    World* world = nullptr;  // kept objects may satisfy references and managers
    bool singletons = true;  // templates leave managers to the scene they are spawned into
};

void CheckTree(SceneTree& tree, const CheckOptions& options, LoadReport& report);

}  // namespace hw::loader
