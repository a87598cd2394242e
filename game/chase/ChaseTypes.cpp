#include "game/chase/ChaseTypes.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/chase/GameMechanics.h"

namespace game {

void RegisterChaseTypes() {
    hw::TypeRegistry::Get<GameMechanics>();
}

}  // namespace game
