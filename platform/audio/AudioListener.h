#pragma once
// Where the game is heard from (the first enabled listener on an active
// object), and the master volume and pause every source obeys. Pausing stops
// every source's play cursor except those that ignore the listener's pause.

#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

class AudioListener : public Component {
public:
    // "volume" and "pause" read the shared values, so a scenario can see what the player hears.
    static void Bind(TypeBuilder<AudioListener>& b);

    // 0..1; values outside are clamped.
    static float volume() { return volume_; }
    static void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    static bool pause() { return pause_; }
    static void SetPause(bool p) { pause_ = p; }
    // The listener sounds are heard from; null when there is none.
    static AudioListener* Active();
    static void Reset() {
        volume_ = 1;
        pause_ = false;
    }

private:
    float heardVolume() const { return volume_; }
    bool heardPause() const { return pause_; }

    static inline float volume_ = 1;
    static inline bool pause_ = false;
};

}  // namespace hw
