#pragma once
// SoundManager: the game's sound player, kept across scene loads. A later scene's copy hands
// its clips to the kept one and removes itself, so every scene plays the sounds it was
// given, whichever scene came first. Positioned one-shots overlap; PlaySoundF never
// interrupts the shared source.

#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace hw

class SoundManager : public hw::Component {
public:
    // Unset until a manager's Awake has run, so callers test Get() before playing.
    static inline hw::Ref<SoundManager> Instance;

    hw::Ref<hw::AudioSource> soundSource;
    float volume = 1;
    std::vector<hw::AssetRef<hw::AudioClip>> PunchSounds;
    std::vector<hw::AssetRef<hw::AudioClip>> PickSounds;
    std::vector<hw::AssetRef<hw::AudioClip>> Laugh;
    std::vector<hw::AssetRef<hw::AudioClip>> BreakSoundGlass;
    hw::AssetRef<hw::AudioClip> CashReg;
    hw::AssetRef<hw::AudioClip> Approved;
    hw::AssetRef<hw::AudioClip> Rejected;
    hw::AssetRef<hw::AudioClip> Pop;
    hw::AssetRef<hw::AudioClip> Lose;
    hw::AssetRef<hw::AudioClip> Win;
    hw::AssetRef<hw::AudioClip> Pan;

    // Each call plays independently, so several sounds can be heard together.
    void PlaySound(hw::AssetRef<hw::AudioClip> clip, hw::Vector3 position);
    void PlayRandomSound(const std::vector<hw::AssetRef<hw::AudioClip>>& clips,
                         hw::Vector3 position);
    // Takes no position: the sound comes from wherever soundSource is.
    void PlaySoundF(hw::AssetRef<hw::AudioClip> clip);

    void Awake() override;

private:
    // Everything this scene's copy configured, bar the shared source, which stays the kept one's.
    void TakeClipsOf(const SoundManager& sceneCopy);

public:

    static void Bind(hw::TypeBuilder<SoundManager>& b);
};
