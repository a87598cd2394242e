/*
 * Declares a scene-wide holder of audio sources that other store code reaches through instance,
 * picking a source and handing it to PlaySound.
 */
#pragma once
// AudioControls: the store's interface sounds, each its own audio source.

#include "platform/objects/Component.h"

namespace hw {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace hw

class AudioControls : public hw::Component {
public:
    // Empty until Awake has run, so callers test it before use.
    static inline hw::Ref<AudioControls> instance;

    hw::Ref<hw::AudioSource> _BtnClick;
    // ComputerScreen plays this when it refuses a purchase.
    hw::Ref<hw::AudioSource> _WrongInput;
    hw::Ref<hw::AudioSource> _PurchaseSound;
    hw::Ref<hw::AudioSource> PickBox;
    hw::Ref<hw::AudioSource> BreakWood;
    hw::Ref<hw::AudioSource> PickGarbage;
    hw::Ref<hw::AudioSource> Paint;

    void PlaySound(hw::AudioSource* source);

    void Awake() override;

    static void Bind(hw::TypeBuilder<AudioControls>& b);
};
