#pragma once

namespace game {

// Registers the ads subsystem's components, records and enumerations by name.
void RegisterAdsTypes();

}  // namespace game
