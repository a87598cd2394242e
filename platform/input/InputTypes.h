#pragma once
// Registers the input layer's enums.

namespace hw {

void RegisterInputTypes();

}  // namespace hw
