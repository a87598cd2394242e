#pragma once
// Registers the navigation components by name (scene files, console).

namespace hw {

void RegisterNavigationTypes();

}  // namespace hw
