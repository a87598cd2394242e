/*
 * Turns the agent's speed into distance covered and plays a clip each time a full stride has added
 * up. Start finds the agent when none was set; Update stays silent while the agent, source, clips
 * or a positive stride is missing.
 */
#include "game/chase/FootstepSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/time/Time.h"

void FootstepSounds::Bind(hw::TypeBuilder<FootstepSounds>& b) {
    b.Field("source", &FootstepSounds::source).Required();
    b.Field("clips", &FootstepSounds::clips);
    b.Field("strideLength", &FootstepSounds::strideLength);
    b.Field("agent", &FootstepSounds::agent);
}

void FootstepSounds::Start() {
    if (!agent) agent = GetComponent<hw::NavMeshAgent>();
}

void FootstepSounds::Update() {
    const hw::NavMeshAgent* walker = agent.Get();
    hw::AudioSource* out = source.Get();
    if (!walker || !out || clips.empty() || strideLength <= 0) return;
    const float speed = walker->velocity().magnitude();
    if (speed < 0.1f) {
        travelled = 0;  // the first step after a halt comes a stride later
        return;
    }
    travelled += speed * hw::Time::deltaTime();
    if (travelled < strideLength) return;
    // The remainder carries over to keep the rhythm even: 0.75 covered with a stride of 0.7 leaves
    // 0.05 toward the next step.
    travelled -= strideLength;
    if (travelled > strideLength) travelled = 0;  // a hitch: one step, not a burst
    out->PlayOneShot(clips[static_cast<std::size_t>(next)]);
    next = (next + 1) % static_cast<int>(clips.size());
}
