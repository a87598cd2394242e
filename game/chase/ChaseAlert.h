#pragma once
// ChaseAlert: lets the player tell when Granny is after the cat. While she chases, a red
// vignette fades in and the music quickens; both ease back when the chase is over. Game
// time, so a paused game holds them.

#include "platform/objects/Component.h"

namespace hw {
class AudioSource;
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace hw

class ChaseAlert : public hw::Component {
public:
    hw::Ref<hw::CanvasGroup> vignette;
    hw::Ref<hw::AudioSource> music;  // may be unset
    float fadeSeconds = 0.4f;
    float chasePitch = 1.15f;

    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<ChaseAlert>& b);

private:
    float calmPitch = 1;  // the music's own pitch
};
