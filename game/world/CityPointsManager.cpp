#include "game/world/CityPointsManager.h"

#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace Hestrel {

void CityPointsManager::Bind(hw::TypeBuilder<CityPointsManager>& b) {
    b.Field("SpawnPoints", &CityPointsManager::SpawnPoints);
    b.Field("TargetPoints", &CityPointsManager::TargetPoints);
    b.Field("Doors", &CityPointsManager::Doors);
    b.Method("GetRandomSpawnPoint", &CityPointsManager::GetRandomSpawnPoint);
    b.Method("GetRandomTargetPoint", &CityPointsManager::GetRandomTargetPoint);
    b.Method("GetRandomDoor", &CityPointsManager::GetRandomDoor);
}

}  // namespace Hestrel
