#pragma once

namespace game {

// Registers the scenes subsystem's components, records and enumerations by name.
void RegisterScenesTypes();

}  // namespace game
