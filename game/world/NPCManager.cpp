#include "game/world/NPCManager.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/world/CityPointsManager.h"
#include "game/world/CivilianController.h"
#include "game/world/DayNightManager.h"

namespace Hestrel {

void NPCManager::Bind(hw::TypeBuilder<NPCManager>& b) {
    b.Field("Civilians", &NPCManager::Civilians);
    b.Field("SendEveryoneToHome", &NPCManager::SendEveryoneToHome);
    b.Field("GoingOutHour", &NPCManager::GoingOutHour);
    b.Field("GoingHomeHour", &NPCManager::GoingHomeHour);
    b.Method("CheckTimeAndDecide", &NPCManager::CheckTimeAndDecide);
    b.Singleton<DayNightManager>();
    b.Singleton<CityPointsManager>();
}

}  // namespace Hestrel
