/*
 * Ties an audio source's volume to whether a particle effect is playing. Start prepares a silent
 * loop, or disables the component when a reference is missing. Update then picks a target volume
 * each frame and moves towards it by a step scaled to the frame time.
 */
#include "game/world/RainSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"

void RainSound::Bind(hw::TypeBuilder<RainSound>& b) {
    b.Field("rain", &RainSound::rain).Required();
    b.Field("source", &RainSound::source).Required();
    b.Field("fullVolume", &RainSound::fullVolume);
    b.Field("fadeTime", &RainSound::fadeTime);
}

void RainSound::Start() {
    hw::AudioSource* audio = source.Get();
    if (!rain.Get() || !audio) {
        hw::Debug::LogError("RainSound: needs the rain effect and a source to play it on");
        SetEnabled(false);
        return;
    }
    audio->loop = true;
    audio->volume = 0;
}

void RainSound::Update() {
    hw::ParticleSystem* effect = rain.Get();
    hw::AudioSource* audio = source.Get();
    if (!effect || !audio) return;
    const float full = std::clamp(fullVolume, 0.0f, 1.0f);
    const float target = effect->isPlaying() ? full : 0.0f;
    // A fade time of zero or less switches at once instead of dividing by it.
    const float step = fadeTime > 0 ? full / fadeTime * hw::Time::deltaTime() : 1.0f;
    // Playback starts before the volume rises, so the loop begins at the silent level left by
    // Start or by the last fade.
    if (target > 0 && !audio->isPlaying()) audio->Play();
    // The defaults change volume by 0.5 / 1.5, about 0.33 a second; min and max keep a long frame
    // from overshooting the target.
    if (audio->volume < target) audio->volume = std::min(target, audio->volume + step);
    else if (audio->volume > target) audio->volume = std::max(target, audio->volume - step);
    if (target == 0 && audio->volume <= 0 && audio->isPlaying()) audio->Stop();
}
