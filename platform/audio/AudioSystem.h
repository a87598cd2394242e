#pragma once
// Moves every audio source's playback on once a frame (real time, in the
// animation step), removes finished PlayClipAtPoint objects, and lists the
// voices now sounding for the sound output.
// Add it to a world with world.AddSystem<hw::AudioSystem>().

#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/objects/EngineSystem.h"

namespace hw {

class AudioSystem : public EngineSystem {
public:
    void Animate() override;
    // Every voice of every enabled source on an active object, paused ones included.
    std::vector<AudioVoice> ActiveVoices() const;
};

}  // namespace hw
