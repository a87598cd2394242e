#pragma once

namespace game {

// Registers the chase subsystem's components, records and enumerations by name.
void RegisterChaseTypes();

}  // namespace game
