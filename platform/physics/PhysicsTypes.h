#pragma once
// Registers the physics components and enums by name (scene files, console).

namespace hw {

void RegisterPhysicsTypes();

}  // namespace hw
