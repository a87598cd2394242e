#pragma once

namespace game {

// Registers the tasks subsystem's components, records and enumerations by name.
void RegisterTasksTypes();

}  // namespace game
