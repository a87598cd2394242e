/*
 * Plays the store's sounds through one shared entry point. Awake publishes the component as
 * instance, and callers such as ComputerScreen pass one of its sources to PlaySound.
 */
#include "game/store/AudioControls.h"

#include "platform/audio/AudioSource.h"
#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"

void AudioControls::Bind(hw::TypeBuilder<AudioControls>& b) {
    b.Field("_BtnClick", &AudioControls::_BtnClick).Required();
    b.Field("_WrongInput", &AudioControls::_WrongInput).Required();
    b.Field("_PurchaseSound", &AudioControls::_PurchaseSound).Required();
    b.Field("PickBox", &AudioControls::PickBox).Required();
    b.Field("BreakWood", &AudioControls::BreakWood).Required();
    b.Field("PickGarbage", &AudioControls::PickGarbage).Required();
    b.Field("Paint", &AudioControls::Paint).Required();
    b.Method("PlaySound", &AudioControls::PlaySound);
}

void AudioControls::Awake() { instance = this; }

void AudioControls::PlaySound(hw::AudioSource* source) {
    if (!source) {
        hw::Debug::LogWarning("AudioControls: a store sound has no audio source");
        return;
    }
    // Stopping first makes a sound that is still playing start again from its beginning, so quick
    // repeated presses are each heard.
    source->Stop();
    source->Play();
}
