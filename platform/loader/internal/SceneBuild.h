#pragma once
// Makes the objects of a checked tree in a world. The caller holds the world
// under construction, so no hook runs until every field is set.

#include <vector>

#include "platform/loader/LoadReport.h"
#include "platform/loader/internal/SceneTree.h"

namespace hw {
class World;
class SceneObject;
class Transform;
}  // namespace hw

namespace hw::loader {

// Returns false when a value was refused while building (an asset that would
// not load); everything made is in `made` so the caller can take it down.
bool BuildTree(const SceneTree& tree, World& world, Transform* parent, LoadReport& report,
               std::vector<SceneObject*>& made);

}  // namespace hw::loader
