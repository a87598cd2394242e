#pragma once

namespace game {

// Registers the store subsystem's components, records and enumerations by name.
void RegisterStoreTypes();

}  // namespace game
