#pragma once

namespace game {

// Registers the inventory subsystem's components, records and enumerations by name.
void RegisterInventoryTypes();

}  // namespace game
