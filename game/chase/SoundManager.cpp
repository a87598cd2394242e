/*
 * Plays clips by two routes. Positioned sounds go from PlayRandomSound through PlaySound to a
 * one-shot at a world point, scaled by volume, while PlaySoundF drives the single soundSource and
 * so gives one clip at a time. Awake settles which object Instance refers to, so it has to run
 * before other code reaches the player through Instance.
 */
#include "game/chase/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/random/Random.h"

void SoundManager::Bind(hw::TypeBuilder<SoundManager>& b) {
    b.Field("soundSource", &SoundManager::soundSource).Required();
    b.Field("volume", &SoundManager::volume);
    b.Field("PunchSounds", &SoundManager::PunchSounds);
    b.Field("PickSounds", &SoundManager::PickSounds);
    b.Field("Laugh", &SoundManager::Laugh);
    b.Field("BreakSoundGlass", &SoundManager::BreakSoundGlass);
    b.Field("CashReg", &SoundManager::CashReg);
    b.Field("Approved", &SoundManager::Approved);
    b.Field("Rejected", &SoundManager::Rejected);
    b.Field("Pop", &SoundManager::Pop);
    b.Field("Lose", &SoundManager::Lose);
    b.Field("Win", &SoundManager::Win);
    b.Field("Pan", &SoundManager::Pan);
    b.Method("PlaySoundF", &SoundManager::PlaySoundF);
}

void SoundManager::Awake() {
    // The first scene's manager serves the whole run; later scenes' copies step aside,
    // leaving it their clips.
    if (SoundManager* kept = Instance.Get(); kept && kept != this) {
        // The clips are read from this object, so they are handed over before its destruction is
        // asked for.
        kept->TakeClipsOf(*this);
        gameObject()->world()->Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->world()->DontDestroyOnLoad(gameObject());
}

// Pointers to members let one loop copy many fields. A clip field added to the class must also be
// added to one of these two lists, or the kept manager goes on with the first scene's clip. Lists
// are replaced whole, so an empty list in the new scene silences that group.
void SoundManager::TakeClipsOf(const SoundManager& sceneCopy) {
    using Clips = std::vector<hw::AssetRef<hw::AudioClip>> SoundManager::*;
    using Clip = hw::AssetRef<hw::AudioClip> SoundManager::*;
    for (Clips list : {&SoundManager::PunchSounds, &SoundManager::PickSounds, &SoundManager::Laugh,
                       &SoundManager::BreakSoundGlass})
        this->*list = sceneCopy.*list;
    for (Clip clip : {&SoundManager::CashReg, &SoundManager::Approved, &SoundManager::Rejected,
                      &SoundManager::Pop, &SoundManager::Lose, &SoundManager::Win, &SoundManager::Pan})
        this->*clip = sceneCopy.*clip;
    volume = sceneCopy.volume;
}

void SoundManager::PlaySound(hw::AssetRef<hw::AudioClip> clip, hw::Vector3 position) {
    if (!clip) return;
    hw::AudioSource::PlayClipAtPoint(clip, position, volume);
}

void SoundManager::PlayRandomSound(const std::vector<hw::AssetRef<hw::AudioClip>>& clips,
                                   hw::Vector3 position) {
    if (clips.empty()) return;
    // The result is used as an index unchecked, so the upper bound has to be exclusive: three
    // clips give Range(0, 3) and an index of 0, 1 or 2.
    const int pick = hw::Random::Range(0, static_cast<int>(clips.size()));
    PlaySound(clips[static_cast<std::size_t>(pick)], position);
}

// The volume field is not applied here; it scales only the positioned sounds.
void SoundManager::PlaySoundF(hw::AssetRef<hw::AudioClip> clip) {
    hw::AudioSource* source = soundSource.Get();
    if (!clip || !source || source->isPlaying()) return;  // dropped, never queued
    source->SetClip(clip);
    source->Play();
}
