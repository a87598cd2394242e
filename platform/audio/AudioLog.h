#pragma once
// Every playback start, in order: what tests, scenarios and the console read
// to see which sounds the game played. Keeps the latest 10000 entries.

#include <deque>
#include <string>

#include "platform/math/Vector3.h"

namespace hw {

struct AudioLogEntry {
    std::string clip;    // the clip's asset path, or its name when made in code
    std::string source;  // the name of the playing source's object
    float volume = 1;    // the source's volume times the one-shot scale
    float pitch = 1;
    Vector3 position;    // where the source was
    float spatialBlend = 0;
    bool oneShot = false;  // an overlay (PlayOneShot or PlayClipAtPoint)
    bool atPoint = false;  // PlayClipAtPoint
    double time = 0;       // game time
    double unscaledTime = 0;
    int frame = 0;
};

class AudioLog {
public:
    static const std::deque<AudioLogEntry>& Entries();
    static void Clear();
    static void Add(AudioLogEntry entry);
    // How many entries name this clip (path or name).
    static int Count(const std::string& clip);

    static constexpr size_t kCapacity = 10000;
};

}  // namespace hw
