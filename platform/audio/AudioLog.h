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
    int scene = 0;         // the world's scene handle when it started (World::activeSceneHandle)
    float heard = 1;       // the listener's volume then: 0 when the player had the sound off
};

class AudioLog {
public:
    static const std::deque<AudioLogEntry>& Entries();
    static void Clear();
    static void Add(AudioLogEntry entry);
    // How many entries name this clip (path or name).
    static int Count(const std::string& clip);
    // The same within one scene (by its handle); a clip ending in '*' matches every
    // clip that starts with what comes before it ("sounds/glass_break_*").
    static int Count(const std::string& clip, int scene);

    static constexpr size_t kCapacity = 10000;
};

}  // namespace hw
