#pragma once
// Registers the input layer's enums and the touch-controls components.

namespace hw {

void RegisterInputTypes();

}  // namespace hw
