#pragma once

namespace game {

// Registers the world subsystem's components, records and enumerations by name.
void RegisterWorldTypes();

}  // namespace game
