#pragma once
// DayNightManager: the game clock, 128 game seconds per second of play, starting at sunrise
// with every scene. It drives the sun, sky, ambient and fog colours and lamps, fires the sunset and
// sunrise events once each, counts and saves days; Sleep() jumps to the next sunrise.
// The sky whose "_Exposure" fades (and whose "_Night", the stars, rises after sunset) is
// skyboxMaterial, or the scene's own sky when that is unset, so a clock placed in any scene
// darkens the sky that scene draws.

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"
#include "platform/objects/EventList.h"

namespace hw {
class Light;
class Material;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class DayNightManager : public hw::Component {
public:
    static inline hw::Ref<DayNightManager> Instance;

    float time = 0;         // seconds into the day
    float currenttime = 0;  // time as a time span, in seconds
    hw::Ref<hw::Transform> SunTransform;
    hw::Ref<hw::Light> Sun;
    hw::Ref<hw::Text> timetext;
    hw::Ref<hw::Text> daytext;
    int day = 0;

private:
    float intensity = 0;

public:
    hw::Color ambienceColorNight;

private:
    int speed = 128;

public:
    float sunRiseHour = 8;
    float sunSetHour = 20;
    std::shared_ptr<hw::Material> skyboxMaterial;
    bool isDark = false;
    std::vector<hw::Ref<hw::Light>> lights;
    hw::EventList EventToInvokeWhenSunRise;
    hw::EventList EventToInvokeWhenSunSet;

private:
    int hour = 0;
    int minutes = 0;
    hw::Color dayFog_;  // the scene's own fog colour; the night tints it as it does the ambient

public:
    void ChangeTime();
    void Sleep();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<DayNightManager>& b);

private:
    hw::Material* FadingSky() const;
};

}  // namespace Hestrel
