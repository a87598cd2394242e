#pragma once

namespace game {

// Registers the hud subsystem's components, records and enumerations by name.
void RegisterHudTypes();

}  // namespace game
