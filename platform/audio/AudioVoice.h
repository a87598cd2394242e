#pragma once
// One sound being played: what the sound output mixes. Volumes here leave out
// the listener's master volume, which the output applies once.

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Object.h"

namespace hw {

struct AudioVoice {
    std::uint64_t id = 0;  // unique for the run; the same while the voice sounds
    std::shared_ptr<const AudioClip> clip;
    ObjectId source = 0;   // the AudioSource's id
    float volume = 1;      // 0 when muted
    float pitch = 1;
    Vector3 position;
    float spatialBlend = 0;  // 0: flat, 1: fully positioned
    float minDistance = 1;
    float maxDistance = 500;
    double cursor = 0;  // seconds into the clip
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
};

}  // namespace hw
