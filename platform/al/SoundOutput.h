#pragma once
// Plays the audio model's voices through OpenAL Soft: one source per voice,
// positioned (spatialBlend from 0.5) at the voice's point with its min and
// max distance, or flat; volume, pitch, loop and pause follow the voice, the
// listener follows the AudioListener (else the main camera) and its master
// volume. A voice that is new starts at its cursor; one that is gone stops.
//
// Devices: Auto opens the system's default and, when that fails (no sound
// card: one warning) or the run is headless, the silent output, which takes
// every voice and plays nothing. Null is the silent output always. Loopback
// renders into memory for tests (RenderSamples).
//
//   world.AddSystem<hw::SoundOutput>();   // after the AudioSystem

#include <memory>
#include <string>
#include <vector>

#include "platform/objects/EngineSystem.h"

namespace hw {

enum class SoundDevice { Auto, Null, Loopback };

class SoundOutput : public EngineSystem {
public:
    explicit SoundOutput(SoundDevice device = SoundDevice::Auto);
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // True when some device (the null one included) is open.
    bool isOpen() const;
    // The device's name ("null", the card's, or "loopback").
    const std::string& deviceName() const;

    // Brings the sources in line with the voices (after the frame's audio update).
    void EndFrame() override;
    void Sync();

    // The player's own volume (0..1, clamped), applied over the game's listener volume.
    void SetMasterVolume(float volume);

    int sourceCount() const;
    // Loopback only: the next `frames` frames of the mix, stereo float
    // interleaved at kLoopbackRate. False on other devices.
    bool RenderSamples(int frames, std::vector<float>& out);
    static constexpr int kLoopbackRate = 44100;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hw
