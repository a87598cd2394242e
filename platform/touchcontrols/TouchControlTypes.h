#pragma once
// Registers the on-screen controls: the stick, the buttons and the look pad.

namespace hw {

void RegisterTouchControlTypes();

}  // namespace hw
