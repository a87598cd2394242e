/*
 * Runs the day clock and what hangs on it: the clock and day texts, sun, sky, ambient light, fog,
 * lamps and the sunrise and sunset events. Start puts the clock at sunrise and loads the day
 * number, Update moves it on through ChangeTime, and Sleep jumps to sunrise. Sky, ambient light
 * and fog ease toward a day or night goal a little per call, while isDark makes lamps and events
 * switch once per change.
 */
#include "game/world/DayNightManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include "game/core/SaturatingMath.h"
#include "game/core/SaveKeys.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

namespace {

constexpr float kDaySeconds = 86400;
constexpr float kHalfDay = 43200;
// A share per ChangeTime call, not per second: each call closes 2 percent of the gap that is left,
// so a fade from 0 to 1 goes 0.02, 0.0396 and on, ever more slowly.
constexpr float kFadeStep = 0.02f;

void ForgetHeroFocus() {
    if (auto* hero = HeroPlayerScript::Instance.Get()) hero->InteractableObject = nullptr;
}

hw::Color Approach(hw::Color from, hw::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

void DayNightManager::Awake() { Instance = this; }

// The assigned material wins over the scene's skybox. The result is null when neither is set, so
// callers test it.
hw::Material* DayNightManager::FadingSky() const {
    return skyboxMaterial ? skyboxMaterial.get() : hw::RenderSettings::skybox().get();
}

void DayNightManager::Start() {
    if (hw::Material* sky = FadingSky()) {
        sky->SetFloat("_Exposure", 1);
        sky->SetFloat("_Night", 0);
    }
    hw::RenderSettings::SetAmbientIntensity(1);
    // Caught before ChangeTime begins to alter the fog, since both the day goal and the tinted
    // night goal are worked out from it.
    dayFog_ = hw::RenderSettings::fogColor();
    time = sunRiseHour / 24 * kDaySeconds;
    day = hw::PlayerPrefs::GetInt(game::SaveKeys::Day, 0);
    if (daytext) daytext->text = "DAY " + std::to_string(day);
}

void DayNightManager::Update() { ChangeTime(); }

void DayNightManager::ChangeTime() {
    const float dt = hw::Time::deltaTime();
    time += dt * static_cast<float>(speed);
    if (time > kDaySeconds) {
        day = game::SaturatingAdd(day, 1);  // a damaged save at the limit stays there
        // What ran past the end of the day is dropped, so each new day starts at exactly 0.
        time = 0;
        if (daytext) daytext->text = "DAY " + std::to_string(day);
        hw::PlayerPrefs::SetInt(game::SaveKeys::Day, day);
        hw::PlayerPrefs::Save();
    }

    currenttime = time;
    // Whole seconds, as the clock shows them; a time of exactly one day reads 00:00.
    const long total = static_cast<long>(std::floor(time < 0 ? 0 : time));
    // At 45296 s the hour is 45296 / 3600 = 12, and the minutes are 754 % 60 = 34, shown as 12:34.
    hour = static_cast<int>((total / 3600) % 24);
    minutes = static_cast<int>((total / 60) % 60);
    if (timetext) {
        char clock[8];
        std::snprintf(clock, sizeof clock, "%02d:%02d", hour, minutes);
        timetext->text = clock;
    }

    // Grows with the distance from noon, while the sun gets 1.8 minus it: noon gives 1 and a sun
    // of 0.8, and 06:00 gives 1.5 and a sun of 0.3.
    intensity = 1 + std::fabs(kHalfDay - time) / kHalfDay;
    const float sunIntensity = 1.8f - intensity;
    if (Sun) Sun->intensity = sunIntensity;

    // Uses dt without speed, so the sky turns at the same rate however fast the clock runs.
    if (const auto& sky = hw::RenderSettings::skybox())
        sky->SetFloat("_Rotation", sky->GetFloat("_Rotation") + dt * 0.5f);

    // Both comparisons are strict, so the very second of sunrise, where Sleep puts the clock, is
    // already day.
    const bool night = time < sunRiseHour * 3600 || time > sunSetHour * 3600;
    const float exposureGoal = night ? sunIntensity : 1.0f;
    if (hw::Material* sky = FadingSky()) {
        const float old = sky->GetFloat("_Exposure");
        sky->SetFloat("_Exposure", old + (exposureGoal - old) * kFadeStep);
        // The stars come out as the day's sky fades, and go as it comes back.
        const float dark = sky->GetFloat("_Night");
        sky->SetFloat("_Night", dark + ((night ? 1.0f : 0.0f) - dark) * kFadeStep);
    }
    const hw::Color ambientGoal = night ? ambienceColorNight : hw::Color{1, 1, 1, 1};
    hw::RenderSettings::SetAmbientLight(
        Approach(hw::RenderSettings::ambientLight(), ambientGoal, kFadeStep));
    // A daylight haze would glow on the far houses at night.
    const hw::Color fogGoal = night ? hw::Color{dayFog_.r * ambienceColorNight.r, dayFog_.g * ambienceColorNight.g,
                                                dayFog_.b * ambienceColorNight.b, dayFog_.a}
                                    : dayFog_;
    hw::RenderSettings::SetFogColor(Approach(hw::RenderSettings::fogColor(), fogGoal, kFadeStep));

    // isDark holds the side last acted on, so this runs on the change and not on every frame of
    // the night. The lamps and the flag are set before the event, so its listeners find them
    // already switched.
    if (night && !isDark) {
        for (const auto& lamp : lights)
            if (lamp) lamp->SetEnabled(true);
        isDark = true;
        EventToInvokeWhenSunSet.Invoke();
    } else if (!night && isDark) {
        for (const auto& lamp : lights)
            if (lamp) lamp->SetEnabled(false);
        isDark = false;
        EventToInvokeWhenSunRise.Invoke();
        ForgetHeroFocus();
    }
}

void DayNightManager::Sleep() {
    // Between midnight and sunrise the clock has already counted the new day as it wrapped.
    // Sleeping at 22:00 on day 5 leads to day 6, and sleeping at 02:00 on day 6 stays on day 6.
    if (!(time > 0 && time < sunRiseHour * 3600)) day = game::SaturatingAdd(day, 1);
    hw::PlayerPrefs::SetInt(game::SaveKeys::Day, day);
    hw::PlayerPrefs::Save();
    // Lamps and the sunrise event are left to the next ChangeTime, which finds daylight with
    // isDark still set and switches them.
    time = sunRiseHour * 3600;
    if (daytext) daytext->text = "DAY " + std::to_string(day);
    ForgetHeroFocus();
}

void DayNightManager::Bind(hw::TypeBuilder<DayNightManager>& b) {
    b.Field("time", &DayNightManager::time);
    b.Field("currenttime", &DayNightManager::currenttime);
    b.Field("SunTransform", &DayNightManager::SunTransform);
    // Sun and the two texts are marked required, yet the code above still tests each for null
    // before using it.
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
