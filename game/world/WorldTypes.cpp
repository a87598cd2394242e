/*
 * Requests the registry entry of each world component in one call, so the types can be found by
 * name.
 */
#include "game/world/WorldTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/world/CityPointsManager.h"
#include "game/world/CivilianController.h"
#include "game/world/DayNightManager.h"
#include "game/world/NPCManager.h"
#include "game/world/RainSound.h"
#include "game/world/WaterScript.h"
#include "game/world/WeatherManager.h"

namespace game {

// Each component type has its own line here. RainSound is named without Hestrel because it is
// declared in the global namespace.
void RegisterWorldTypes() {
    hw::TypeRegistry::Get<Hestrel::DayNightManager>();
    hw::TypeRegistry::Get<Hestrel::CityPointsManager>();
    hw::TypeRegistry::Get<Hestrel::CivilianController>();
    hw::TypeRegistry::Get<Hestrel::NPCManager>();
    hw::TypeRegistry::Get<Hestrel::WeatherManager>();
    hw::TypeRegistry::Get<Hestrel::WaterScript>();
    hw::TypeRegistry::Get<RainSound>();
}

}  // namespace game
