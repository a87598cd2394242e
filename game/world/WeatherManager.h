#pragma once
// WeatherManager: redraws the rain every weatherChangeInterval seconds, on with chance 1/5.

#include "platform/objects/Component.h"

namespace hw {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class WeatherManager : public hw::Component {
public:
    hw::Ref<hw::ParticleSystem> rainParticleSystem;

private:
    float weatherChangeTimer = 0;

public:
    float weatherChangeInterval = 10;

    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<WeatherManager>& b);

private:
    void ChangeWeather();
};

}  // namespace Hestrel
