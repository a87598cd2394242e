#pragma once

namespace game {

// Registers the save subsystem's components by name.
void RegisterSaveTypes();

}  // namespace game
