#pragma once
// The offline ads service's names for the type registry.

namespace hw {

// Registers AdPosition by name. Safe to call twice.
void RegisterAdsTypes();

}  // namespace hw
