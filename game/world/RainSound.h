#pragma once
// RainSound: the rain heard while it falls. It follows the rain effect that the weather
// switches on and off, fading its looping source in over fadeTime seconds of game time and
// out again before it stops, so a shower never starts or ends with a click. A paused game
// holds the fade where it is.

#include "platform/objects/Component.h"

namespace hw {
class AudioSource;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace hw

class RainSound : public hw::Component {
public:
    hw::Ref<hw::ParticleSystem> rain;
    hw::Ref<hw::AudioSource> source;
    float fullVolume = 0.5f;
    float fadeTime = 1.5f;

    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<RainSound>& b);
};
