#pragma once

namespace hw {

// Registers the loader's asset kinds (templates) with the asset database.
// Data asset kinds are registered by their areas with RegisterDataAsset<T>().
// Record types used in fields are found only once registered: an area's
// registration list asks for them (TypeRegistry::Get<Record>()) like components.
void RegisterLoaderTypes();

}  // namespace hw
