#pragma once

namespace game {

// Registers the interaction subsystem's components, records and enumerations by name.
void RegisterInteractionTypes();

}  // namespace game
