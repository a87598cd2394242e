#pragma once

namespace game {

// Registers the player subsystem's components, records and enumerations by name.
void RegisterPlayerTypes();

}  // namespace game
