/*
 * Plays cues and working sounds through one audio source, which Start looks up on the component's
 * own object. Cues go through OneShot, which hands the clip to the source without changing the
 * source's own clip. Cleaning, reparing and building sounds go through PlayWorking and
 * StopWorking, which set that clip and start or stop the source itself. Without a source, these
 * calls make no sound and do not fail.
 */
#include "game/hud/AudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/random/Random.h"

namespace Hestrel {

void AudioManager::Awake() {
    // The assignment has no condition, so the latest manager to wake becomes Instance.
    // SoundManager does the opposite and keeps the first.
    Instance = this;
}

void AudioManager::Start() {
    // Replaces whatever the scene bound to audioSource, and leaves it null when the object has no
    // source. The warning below is the one sign of that, since the play methods then return
    // quietly.
    audioSource = GetComponent<hw::AudioSource>();
    if (!audioSource)
        hw::Debug::LogWarning("AudioManager on '" + name() +
                              "' has no audio source on its object: its cues stay silent");
}

// Callers that pass no volume get the default from the declaration.
void AudioManager::OneShot(const hw::AssetRef<hw::AudioClip>& clip, float volume) {
    if (hw::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip, volume);
}

// Can be called again and again while an action is held: the clip starts once, and further calls
// return while it plays. If it runs out, the next call starts it anew. A request made while
// another sound holds the source is dropped, so the caller has to ask again later.
void AudioManager::PlayWorking(const hw::AssetRef<hw::AudioClip>& clip) {
    hw::AudioSource* source = audioSource.Get();
    // A working sound that runs keeps running, whichever it is.
    if (!source || source->isPlaying()) return;
    source->SetClip(clip);
    source->Play();
}

void AudioManager::StopWorking() {
    // Stops the source without looking at which clip it holds.
    if (hw::AudioSource* source = audioSource.Get()) source->Stop();
}

// The cue methods take no arguments, and Bind lists each under its own name, so a cue can be
// chosen by name alone. A new cue needs its clip field, its method and an entry for both in Bind.
void AudioManager::Play_Door_Wooden_Open() {
    OneShot(Door_Wooden_Open);
}
void AudioManager::Play_Door_Close() {
    OneShot(Door_Close);
}
void AudioManager::Play_Door_TryOpen() {
    OneShot(Door_TryOpen);
}
void AudioManager::Play_Door_UnLock() {
    OneShot(Door_UnLock);
}
void AudioManager::Play_Item_Grab() {
    OneShot(Item_Grab);
}
void AudioManager::Play_Audio_Breathing() {
    OneShot(Audio_Breathing);
}
void AudioManager::Play_Note_Reading() {
    OneShot(Note_Reading);
}
void AudioManager::Play_Item_Close() {
    OneShot(Item_Close);
}

void AudioManager::Play_Jump() {
    // Pitch belongs to the shared source and not to the clip, so a value set elsewhere would
    // colour the jump. It is put back to 1 first and is not restored, so later sounds on this
    // source start from 1 too.
    if (hw::AudioSource* source = audioSource.Get()) source->pitch = 1;
    OneShot(Audio_Jump);
}

void AudioManager::Play_Audio_Cabinet_Open() {
    OneShot(Audio_Cabinet_Open);
}
void AudioManager::Play_Audio_Drawer_Open() {
    OneShot(Audio_Drawer_Open);
}
void AudioManager::Play_ObjectiveCompleted() {
    OneShot(audioClip_ObjectiveCompleted);
}
void AudioManager::Play_ObjectiveAssigned() {
    OneShot(audioClip_ObjectiveAssigned);
}
// The three working pairs differ only in the clip they start; their Stop methods all do the same
// thing. While cleaning plays, Play_Audio_Building does nothing, and Stop_Audio_Building would
// silence the cleaning.
void AudioManager::Play_Audio_Cleaning() {
    PlayWorking(audioClip_Cleaning);
}
void AudioManager::Stop_Audio_Cleaning() {
    StopWorking();
}
void AudioManager::Play_Audio_Reparing() {
    PlayWorking(audioClip_Reparing);
}
void AudioManager::Stop_Audio_Reparing() {
    StopWorking();
}
void AudioManager::Play_Audio_Building() {
    PlayWorking(audioClip_Building);
}
void AudioManager::Stop_Audio_Building() {
    StopWorking();
}

void AudioManager::Play_audioClip_PaperCrease() {
    // An empty list has no element to index, so it must return before the pick. With four clips
    // the call is Range(0, 4) and the index has to be 0 to 3, which relies on an exclusive upper
    // bound.
    if (audioClip_PaperCrease.empty()) return;
    int count = static_cast<int>(audioClip_PaperCrease.size());
    OneShot(audioClip_PaperCrease[static_cast<size_t>(hw::Random::Range(0, count))]);
}

void AudioManager::Play_audioClip_Coin() {
    // Coin and mana pass 0.5 in place of the default volume. AdvancedGameManager plays the coin
    // both when money is spent and when it is gained, and the mana for experience.
    OneShot(audioClip_Coin, 0.5f);
}
void AudioManager::Play_audioClip_Mana() {
    OneShot(audioClip_Mana, 0.5f);
}
void AudioManager::Play_Audio_PressAndHoldMaintainDone() {
    OneShot(Audio_PressAndHoldMaintainDone);
}

// The quoted name and the C++ member are separate: a member can be renamed while its string stays
// the same for whatever looks it up by name.
void AudioManager::Bind(hw::TypeBuilder<AudioManager>& b) {
    b.Field("Door_Wooden_Open", &AudioManager::Door_Wooden_Open);
    b.Field("Door_Close", &AudioManager::Door_Close);
    b.Field("Door_TryOpen", &AudioManager::Door_TryOpen);
    b.Field("Door_UnLock", &AudioManager::Door_UnLock);
    b.Field("Item_Grab", &AudioManager::Item_Grab);
    b.Field("Audio_Breathing", &AudioManager::Audio_Breathing);
    b.Field("Note_Reading", &AudioManager::Note_Reading);
    b.Field("Item_Close", &AudioManager::Item_Close);
    b.Field("Audio_Jump", &AudioManager::Audio_Jump);
    b.Field("Audio_Cabinet_Open", &AudioManager::Audio_Cabinet_Open);
    b.Field("Audio_Drawer_Open", &AudioManager::Audio_Drawer_Open);
    b.Field("audioSource", &AudioManager::audioSource);
    b.Field("audioSourceWalk", &AudioManager::audioSourceWalk);
    b.Field("audioClip_ObjectiveCompleted", &AudioManager::audioClip_ObjectiveCompleted);
    b.Field("audioClip_ObjectiveAssigned", &AudioManager::audioClip_ObjectiveAssigned);
    b.Field("audioClip_Cleaning", &AudioManager::audioClip_Cleaning);
    b.Field("audioClip_Reparing", &AudioManager::audioClip_Reparing);
    b.Field("audioClip_Building", &AudioManager::audioClip_Building);
    b.Field("audioClip_PaperCrease", &AudioManager::audioClip_PaperCrease);
    b.Field("audioClip_Coin", &AudioManager::audioClip_Coin);
    b.Field("audioClip_Mana", &AudioManager::audioClip_Mana);
    b.Field("AudioSource_Ambience", &AudioManager::AudioSource_Ambience);
    b.Field("Audio_PressAndHoldMaintainDone", &AudioManager::Audio_PressAndHoldMaintainDone);
    b.Method("Play_Door_Wooden_Open", &AudioManager::Play_Door_Wooden_Open);
    b.Method("Play_Door_Close", &AudioManager::Play_Door_Close);
    b.Method("Play_Door_TryOpen", &AudioManager::Play_Door_TryOpen);
    b.Method("Play_Door_UnLock", &AudioManager::Play_Door_UnLock);
    b.Method("Play_Item_Grab", &AudioManager::Play_Item_Grab);
    b.Method("Play_Audio_Breathing", &AudioManager::Play_Audio_Breathing);
    b.Method("Play_Note_Reading", &AudioManager::Play_Note_Reading);
    b.Method("Play_Item_Close", &AudioManager::Play_Item_Close);
    b.Method("Play_Jump", &AudioManager::Play_Jump);
    b.Method("Play_Audio_Cabinet_Open", &AudioManager::Play_Audio_Cabinet_Open);
    b.Method("Play_Audio_Drawer_Open", &AudioManager::Play_Audio_Drawer_Open);
    b.Method("Play_ObjectiveCompleted", &AudioManager::Play_ObjectiveCompleted);
    b.Method("Play_ObjectiveAssigned", &AudioManager::Play_ObjectiveAssigned);
    b.Method("Play_Audio_Cleaning", &AudioManager::Play_Audio_Cleaning);
    b.Method("Stop_Audio_Cleaning", &AudioManager::Stop_Audio_Cleaning);
    b.Method("Play_Audio_Reparing", &AudioManager::Play_Audio_Reparing);
    b.Method("Stop_Audio_Reparing", &AudioManager::Stop_Audio_Reparing);
    b.Method("Play_Audio_Building", &AudioManager::Play_Audio_Building);
    b.Method("Stop_Audio_Building", &AudioManager::Stop_Audio_Building);
    b.Method("Play_audioClip_PaperCrease", &AudioManager::Play_audioClip_PaperCrease);
    b.Method("Play_audioClip_Coin", &AudioManager::Play_audioClip_Coin);
    b.Method("Play_audioClip_Mana", &AudioManager::Play_audioClip_Mana);
    b.Method("Play_Audio_PressAndHoldMaintainDone",
             &AudioManager::Play_Audio_PressAndHoldMaintainDone);
}

}  // namespace Hestrel
