/*
 * Picks the listener from the current world's search results, skipping disabled ones; without a
 * world there is none.
 */
#include "platform/audio/AudioListener.h"

#include "platform/scene/World.h"

namespace hw {

AudioListener* AudioListener::Active() {
    World* w = World::Current();
    if (!w) return nullptr;
    for (AudioListener* l : w->FindObjectsOfType<AudioListener>())
        if (l->enabled()) return l;
    return nullptr;
}

}  // namespace hw
