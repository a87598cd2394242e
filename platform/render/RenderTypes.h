#pragma once
// Registers the rendering model's components, enums and asset loaders.

namespace hw {

void RegisterRenderTypes();

}  // namespace hw
