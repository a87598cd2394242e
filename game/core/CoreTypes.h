#pragma once

namespace game {

// Registers the core subsystem's components, records and enumerations by name.
void RegisterCoreTypes();

}  // namespace game
