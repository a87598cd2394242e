#include "game/world/DayNightManager.h"

#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"

#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

void DayNightManager::Bind(hw::TypeBuilder<DayNightManager>& b) {
    b.Field("time", &DayNightManager::time);
    b.Field("currenttime", &DayNightManager::currenttime);
    b.Field("SunTransform", &DayNightManager::SunTransform);
    b.Field("Sun", &DayNightManager::Sun).Required();
    b.Field("timetext", &DayNightManager::timetext).Required();
    b.Field("daytext", &DayNightManager::daytext).Required();
    b.Field("day", &DayNightManager::day);
    b.Field("intensity", &DayNightManager::intensity);
    b.Field("ambienceColorNight", &DayNightManager::ambienceColorNight);
    b.Field("speed", &DayNightManager::speed);
    b.Field("sunRiseHour", &DayNightManager::sunRiseHour);
    b.Field("sunSetHour", &DayNightManager::sunSetHour);
    b.Field("skyboxMaterial", &DayNightManager::skyboxMaterial);
    b.Field("isDark", &DayNightManager::isDark);
    b.Field("lights", &DayNightManager::lights);
    b.Field("EventToInvokeWhenSunRise", &DayNightManager::EventToInvokeWhenSunRise);
    b.Field("EventToInvokeWhenSunSet", &DayNightManager::EventToInvokeWhenSunSet);
    b.Field("hour", &DayNightManager::hour);
    b.Field("minutes", &DayNightManager::minutes);
    b.Method("ChangeTime", &DayNightManager::ChangeTime);
    b.Method("Sleep", &DayNightManager::Sleep);
    b.Singleton<HeroPlayerScript>();
}

}  // namespace Hestrel
