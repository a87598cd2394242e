#include "game/scenes/SavedSettings.h"

#include "platform/audio/AudioListener.h"
#include "platform/store/PlayerPrefs.h"

#include "game/core/SaveKeys.h"

namespace game {

void ApplySavedSound() {
    const bool on = hw::PlayerPrefs::GetInt(SaveKeys::Music, SaveKeys::MusicDefault) == 1;
    hw::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

void SetSound(bool on) {
    hw::PlayerPrefs::SetInt(SaveKeys::Music, on ? 1 : 0);
    hw::PlayerPrefs::Save();  // a setting chosen is kept at once, as the rest of the progress
    hw::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

}  // namespace game
