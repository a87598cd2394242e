#pragma once
// What a ScenePlan holds; shared by the plan and the template asset.

#include "platform/loader/ScenePlan.h"
#include "platform/loader/internal/SceneTree.h"

namespace hw {

struct ScenePlan::Impl {
    loader::SceneTree tree;
};

}  // namespace hw
