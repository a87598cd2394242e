#pragma once
// A sound player on an object: its own clip (Play, Stop, Pause, looping) and
// any number of one-shot overlays on top (PlayOneShot), which never touch the
// own clip.
//
// Playback runs in real time (unscaled), advanced by the AudioSystem once a
// frame; pitch scales it (negative pitch plays backwards from the end). The
// own clip ends when its cursor runs out, unless it loops. isPlaying is true
// while the own clip or any overlay sounds (and not paused), as in mature
// engines. Stop and Pause act on the overlays too. Disabling the source or
// deactivating its object stops it; enabling it again plays the clip when
// playOnAwake is set. The listener's pause holds every source except those
// that ignore it. Every start is written to the AudioLog.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
public:
    static void Bind(TypeBuilder<AudioSource>& b);

    void OnEnable() override;
    void OnDisable() override;

    const AudioClip* clip() const { return clip_.Get(); }
    const AssetRef<AudioClip>& clipRef() const { return clip_; }
    // Changing the clip stops the own clip (not the overlays).
    void SetClip(AssetRef<AudioClip> c);
    void SetClip(std::shared_ptr<const AudioClip> c);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever the source is doing, at volume x volumeScale.
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1);
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // Plays a clip once at a point, from a temporary object that removes itself
    // when the sound is over (needs an AudioSystem in the world).
    static void PlayClipAtPoint(const AssetRef<AudioClip>& clip, Vector3 position, float volume = 1);
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position,
                                float volume = 1);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the own clip (0 when it is not playing). Setting it moves the
    // cursor, or, when stopped, where the next Play starts.
    float time() const;
    void SetTime(float seconds);

    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    float minDistance = 1;
    float maxDistance = 500;

    // For the AudioSystem: moves every voice on by `dt` real seconds.
    void Advance(float dt, bool listenerPaused);
    // The voices now sounding (or paused), own clip first.
    void CollectVoices(std::vector<AudioVoice>& out) const;
    // A PlayClipAtPoint object whose sound is over.
    bool FinishedTemporary() const { return temporary_ && !main_ && oneShots_.empty(); }

private:
    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        double cursor = 0;
    };
    void Record(Voice& v, const std::string& clipName, bool oneShot, bool atPoint, float scale);
    Voice NewVoice(std::shared_ptr<const AudioClip> c) const;
    void MakeVoice(AudioVoice& out, const Voice& v, bool oneShot) const;

    AssetRef<AudioClip> clip_;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    std::optional<float> pendingTime_;
    bool temporary_ = false;
};

}  // namespace hw
