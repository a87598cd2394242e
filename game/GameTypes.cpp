#include "game/GameTypes.h"

namespace game {

void RegisterGameTypes() {
    // The subsystems' registration lists are called from here as they arrive.
}

}  // namespace game
