#include "game/chase/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"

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
