#pragma once
// Registers the UI model's components, records and enums.

namespace hw {

void RegisterUITypes();

}  // namespace hw
