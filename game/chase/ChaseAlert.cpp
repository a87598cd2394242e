/*
 * Fades a vignette in while Granny is chasing and out otherwise, and bends the music's pitch by
 * the same amount.
 */
#include "game/chase/ChaseAlert.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

#include "game/chase/GrannyAI.h"

void ChaseAlert::Bind(hw::TypeBuilder<ChaseAlert>& b) {
    b.Field("vignette", &ChaseAlert::vignette).Required();
    b.Field("music", &ChaseAlert::music);
    b.Field("fadeSeconds", &ChaseAlert::fadeSeconds);
    b.Field("chasePitch", &ChaseAlert::chasePitch);
    b.Singleton<GrannyAI>();
}

void ChaseAlert::Start() {
    if (const hw::AudioSource* tune = music.Get()) calmPitch = tune->pitch;
}

void ChaseAlert::Update() {
    hw::CanvasGroup* cover = vignette.Get();
    if (!cover) return;
    const GrannyAI* granny = GrannyAI::Instance.Get();
    const float target = granny && granny->currentState == GrannyState::Chasing ? 1.0f : 0.0f;
    // At fadeSeconds 0.5 and a 0.02 s frame the step is 0.04, a full fade in 25 frames; zero or
    // less jumps at once.
    const float step = fadeSeconds > 0 ? hw::Time::deltaTime() / fadeSeconds : 1.0f;
    cover->alpha = cover->alpha < target ? std::min(target, cover->alpha + step)
                                         : std::max(target, cover->alpha - step);
    // Follows the fade: calm 1, chase 1.2 and alpha 0.5 give 1.1.
    if (hw::AudioSource* tune = music.Get()) tune->pitch = calmPitch + (chasePitch - calmPitch) * cover->alpha;
}
