/*
 * Steps each active source by the unscaled frame time, then destroys temporary objects whose sound
 * has ended; ActiveVoices gathers the voices on request.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/objects/World.h"
#include "platform/time/Time.h"

namespace hw {

void AudioSystem::Animate() {
    World* w = World::Current();
    if (!w) return;
    const float dt = Time::unscaledDeltaTime();
    const bool paused = AudioListener::pause();
    // Inactive sources are visited too, since disabling a temporary one stops its sound and it
    // still has to be removed.
    for (AudioSource* s : w->FindObjectsOfType<AudioSource>(true)) {
        if (s->isActiveAndEnabled()) s->Advance(dt, paused);
        if (s->FinishedTemporary() && !s->gameObject()->isDestroying()) w->Destroy(s->gameObject());
    }
}

std::vector<AudioVoice> AudioSystem::ActiveVoices() const {
    std::vector<AudioVoice> out;
    if (World* w = World::Current())
        for (const AudioSource* s : w->FindObjectsOfType<AudioSource>())
            if (s->enabled()) s->CollectVoices(out);
    return out;
}

}  // namespace hw
