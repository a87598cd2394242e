#pragma once
// AudioManager: the interface and interaction sound cues, one operation per cue, all played
// through audioSource (the first audio source on its own object once it starts). One-shot
// cues overlap, the coin and experience cues at half volume; working sounds (cleaning,
// repairing, building) never restart while the source plays, and any stop stops the source.
// An empty paper-crease list plays nothing. Without a source every cue is silent.

#include <vector>

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

namespace hw {
class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class AudioManager : public hw::Component {
public:
    static inline hw::Ref<AudioManager> Instance;

    hw::AssetRef<hw::AudioClip> Door_Wooden_Open;
    hw::AssetRef<hw::AudioClip> Door_Close;
    hw::AssetRef<hw::AudioClip> Door_TryOpen;
    hw::AssetRef<hw::AudioClip> Door_UnLock;
    hw::AssetRef<hw::AudioClip> Item_Grab;
    hw::AssetRef<hw::AudioClip> Audio_Breathing;
    hw::AssetRef<hw::AudioClip> Note_Reading;
    hw::AssetRef<hw::AudioClip> Item_Close;
    hw::AssetRef<hw::AudioClip> Audio_Jump;
    hw::AssetRef<hw::AudioClip> Audio_Cabinet_Open;
    hw::AssetRef<hw::AudioClip> Audio_Drawer_Open;
    hw::Ref<hw::AudioSource> audioSource;
    hw::Ref<hw::AudioSource> audioSourceWalk;
    hw::AssetRef<hw::AudioClip> audioClip_ObjectiveCompleted;
    hw::AssetRef<hw::AudioClip> audioClip_ObjectiveAssigned;
    hw::AssetRef<hw::AudioClip> audioClip_Cleaning;
    hw::AssetRef<hw::AudioClip> audioClip_Reparing;
    hw::AssetRef<hw::AudioClip> audioClip_Building;
    std::vector<hw::AssetRef<hw::AudioClip>> audioClip_PaperCrease;
    hw::AssetRef<hw::AudioClip> audioClip_Coin;
    hw::AssetRef<hw::AudioClip> audioClip_Mana;
    hw::Ref<hw::AudioSource> AudioSource_Ambience;
    hw::AssetRef<hw::AudioClip> Audio_PressAndHoldMaintainDone;

    void Play_Door_Wooden_Open();
    void Play_Door_Close();
    void Play_Door_TryOpen();
    void Play_Door_UnLock();
    void Play_Item_Grab();
    void Play_Audio_Breathing();
    void Play_Note_Reading();
    void Play_Item_Close();
    void Play_Jump();
    void Play_Audio_Cabinet_Open();
    void Play_Audio_Drawer_Open();
    void Play_ObjectiveCompleted();
    void Play_ObjectiveAssigned();
    void Play_Audio_Cleaning();
    void Stop_Audio_Cleaning();
    void Play_Audio_Reparing();
    void Stop_Audio_Reparing();
    void Play_Audio_Building();
    void Stop_Audio_Building();
    void Play_audioClip_PaperCrease();
    void Play_audioClip_Coin();
    void Play_audioClip_Mana();
    void Play_Audio_PressAndHoldMaintainDone();

    void Awake() override;
    void Start() override;

    static void Bind(hw::TypeBuilder<AudioManager>& b);

private:
    // Over whatever the source is doing; the source's own clip is not touched.
    void OneShot(const hw::AssetRef<hw::AudioClip>& clip, float volume = 1);
    // Starts `clip` as the source's own clip unless the source already sounds.
    void PlayWorking(const hw::AssetRef<hw::AudioClip>& clip);
    void StopWorking();
};

}  // namespace Hestrel
