// Placeholders of the hud subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "game/notbuilt/NotBuilt.h"
