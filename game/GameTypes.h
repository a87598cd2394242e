#pragma once

namespace game {

// Registers every game component type by name, so scene files can use them.
// Each subsystem folder adds its own list here.
void RegisterGameTypes();

}  // namespace game
