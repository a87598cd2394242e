// Placeholders of the store subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source. Every store operation is built now; none is left here.

#include "game/notbuilt/NotBuilt.h"
