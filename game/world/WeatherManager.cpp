/*
 * Counts down in frame time and makes a random choice between rain and no rain whenever the count
 * runs out. The particle effect itself holds the current weather, so nothing else records it.
 */
#include "game/world/WeatherManager.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"

namespace Hestrel {

// Draws at once, so the opening weather doesn't wait for an interval.
void WeatherManager::Start() {
    weatherChangeTimer = weatherChangeInterval;
    ChangeWeather();
}

void WeatherManager::Update() {
    weatherChangeTimer -= hw::Time::deltaTime();
    if (weatherChangeTimer <= 0) {
        ChangeWeather();
        // Restarts from the full interval: a timer at -0.02 goes back to 10, not 9.98.
        weatherChangeTimer = weatherChangeInterval;
    }
}

void WeatherManager::ChangeWeather() {
    // Drawn even without a rain effect, so the draws stay in step with the interval.
    const bool rain = hw::Random::Range(0, 5) == 0;
    hw::ParticleSystem* effect = rainParticleSystem.Get();
    if (!effect) return;
    if (rain) {
        // Rain drawn twice in a row carries on without a restart.
        if (!effect->isPlaying()) effect->Play();
    } else {
        effect->Stop();
    }
}

void WeatherManager::Bind(hw::TypeBuilder<WeatherManager>& b) {
    b.Field("rainParticleSystem", &WeatherManager::rainParticleSystem).Required();
    b.Field("weatherChangeTimer", &WeatherManager::weatherChangeTimer);
    b.Field("weatherChangeInterval", &WeatherManager::weatherChangeInterval);
}

}  // namespace Hestrel
