#include "game/world/WeatherManager.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"

namespace Hestrel {

void WeatherManager::Bind(hw::TypeBuilder<WeatherManager>& b) {
    b.Field("rainParticleSystem", &WeatherManager::rainParticleSystem).Required();
    b.Field("weatherChangeTimer", &WeatherManager::weatherChangeTimer);
    b.Field("weatherChangeInterval", &WeatherManager::weatherChangeInterval);
}

}  // namespace Hestrel
