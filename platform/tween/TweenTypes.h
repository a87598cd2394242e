#pragma once
// Registers the tween components, records and enums.

namespace hw {

void RegisterTweenTypes();

}  // namespace hw
