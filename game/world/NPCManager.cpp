/*
 * Moves every civilian home or back out as the day clock crosses two hours. A repeating check
 * reads DayNightManager's time, and SendEveryoneToHome remembers the last order given, so each
 * crossing acts once instead of at every check. CityPointsManager supplies the doors.
 */
#include "game/world/NPCManager.h"

#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"

#include "game/world/CityPointsManager.h"
#include "game/world/CivilianController.h"
#include "game/world/DayNightManager.h"

namespace Hestrel {

void NPCManager::Awake() { Instance = this; }

// The string has to match the name under which Bind registers the method.
void NPCManager::Start() { InvokeRepeating("CheckTimeAndDecide", 10, 10); }

void NPCManager::CheckTimeAndDecide() {
    DayNightManager* clock = DayNightManager::Instance.Get();
    if (!clock) {
        hw::Debug::LogError("NPCManager: no DayNightManager to read the time from");
        return;
    }
    const float t = clock->time;
    const float home = GoingHomeHour * 3600;
    const float out = GoingOutHour * 3600;
    // With the default hours, home is 72000 and out is 28800. At t = 3600 neither branch holds, so
    // civilians sent home stay there past midnight until t exceeds 28800.
    if (t > home && !SendEveryoneToHome) {
        CityPointsManager* points = CityPointsManager::Instance.Get();
        // Without a CityPointsManager the order still goes out, with a null door.
        for (const auto& civilian : Civilians)
            if (civilian) civilian->GoToHome(points ? points->GetRandomDoor() : nullptr);
        SendEveryoneToHome = true;
    } else if (t < home && t > out && SendEveryoneToHome) {
        for (const auto& civilian : Civilians)
            if (civilian) civilian->OutFromHome();
        SendEveryoneToHome = false;
    }
}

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
