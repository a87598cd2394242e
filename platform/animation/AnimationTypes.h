#pragma once
// Registers the animation components, enums and the clip and controller loaders.

namespace hw {

void RegisterAnimationTypes();

}  // namespace hw
