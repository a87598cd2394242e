#include "game/world/WorldTypes.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/world/DayNightManager.h"

namespace game {

void RegisterWorldTypes() {
    hw::TypeRegistry::Get<Hestrel::DayNightManager>();
}

}  // namespace game
