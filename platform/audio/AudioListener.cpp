/*
 * Publishes the shared volume and pause as readable properties, and finds the listener in use by
 * taking the first enabled one in the current world.
 */
#include "platform/audio/AudioListener.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"

namespace hw {

void AudioListener::Bind(TypeBuilder<AudioListener>& b) {
    b.Property("volume", &AudioListener::heardVolume);
    b.Property("pause", &AudioListener::heardPause);
}

AudioListener* AudioListener::Active() {
    World* w = World::Current();
    if (!w) return nullptr;
    for (AudioListener* l : w->FindObjectsOfType<AudioListener>())
        if (l->enabled()) return l;
    return nullptr;
}

}  // namespace hw
