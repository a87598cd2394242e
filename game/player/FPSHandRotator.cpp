/*
 * Shows at most one tool model for the current hand type, and plays that tool's clip and sound
 * when matching work is done. Switch_Hand sets Current_HandType and AnimateHand goes by it, so a
 * switch has to come before the animation. Hide_HandParent also frees the hands, so after
 * Show_HandParent a tool appears again only through another Switch_Hand.
 */
#include "game/player/FPSHandRotator.h"

#include "platform/animation/Animation.h"
#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

#include "game/hud/AudioManager.h"

namespace Hestrel {

namespace {

void Show(const hw::Ref<hw::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void FPSHandRotator::Awake() { Instance = this; }

void FPSHandRotator::Switch_Hand(Hand_Type hand_Type) {
    // Asking for the type already held returns before any model is touched, so it does not refresh
    // their visibility.
    if (hand_Type == Current_HandType) return;
    Show(Wrench, false);
    Show(Hammer, false);
    Show(Broom, false);
    Current_HandType = hand_Type;
    switch (hand_Type) {
        case Hand_Type::Repair: Show(Wrench, true); break;
        case Hand_Type::Build: Show(Hammer, true); break;
        case Hand_Type::Clean: Show(Broom, true); break;
        case Hand_Type::Free:
        case Hand_Type::Any: break;
    }
}

hw::Routine FPSHandRotator::Switch_Hand_InTime(Hand_Type hand_Type, float second) {
    // The routine runs on the caller's component and may outlive the hands.
    hw::Ref<FPSHandRotator> self = this;
    co_await hw::WaitForSeconds{second};
    // The type changes only after the wait; until then AnimateHand still goes by the old tool.
    // Nothing here cancels a pending switch, so of two that overlap the later to finish decides.
    if (self) self->Switch_Hand(hand_Type);
}

// Picks the tool and sound first and plays them in one place below. Work that does not fit the
// held tool leaves `sound` null and nothing happens. InteractionType::None counts as a fit for the
// wrench and the hammer, but not for the broom.
void FPSHandRotator::AnimateHand(InteractionType type) {
    hw::SceneObject* tool = nullptr;
    void (AudioManager::*sound)() = nullptr;
    switch (Current_HandType) {
        case Hand_Type::Repair:
            if (type == InteractionType::Repair || type == InteractionType::None) {
                tool = Wrench.Get();
                sound = &AudioManager::Play_Audio_Reparing;
            }
            break;
        case Hand_Type::Build:
            if (type == InteractionType::Build || type == InteractionType::None) {
                tool = Hammer.Get();
                sound = &AudioManager::Play_Audio_Building;
            }
            break;
        case Hand_Type::Clean:
            if (type == InteractionType::Clean) {
                tool = Broom.Get();
                sound = &AudioManager::Play_Audio_Cleaning;
            }
            break;
        case Hand_Type::Free:
        case Hand_Type::Any: break;
    }
    if (!sound) return;
    // A clip still playing is not restarted, so the repeated calls of a press-and-hold job let it
    // run through. The sound is asked for on each call.
    if (tool)
        if (auto* clips = tool->GetComponent<hw::Animation>(); clips && !clips->isPlaying()) clips->Play();
    if (AudioManager* audio = AudioManager::Instance.Get()) (audio->*sound)();
}

void FPSHandRotator::Hide_HandParent() {
    Switch_Hand(Hand_Type::Free);
    // Switch_Hand returns early when the hands are already free, so the models are hidden here
    // once more.
    Show(Wrench, false);
    Show(Hammer, false);
    Show(Broom, false);
    Show(Hands_Parent, false);
}

void FPSHandRotator::Show_HandParent() { Show(Hands_Parent, true); }

void FPSHandRotator::Bind(hw::TypeBuilder<FPSHandRotator>& b) {
    b.Field("speed", &FPSHandRotator::speed);
    b.Field("Hands_Parent", &FPSHandRotator::Hands_Parent).Required();
    b.Field("Wrench", &FPSHandRotator::Wrench).Required();
    b.Field("Hammer", &FPSHandRotator::Hammer).Required();
    b.Field("Broom", &FPSHandRotator::Broom).Required();
    b.Field("Current_HandType", &FPSHandRotator::Current_HandType);
    b.Method("Switch_Hand", &FPSHandRotator::Switch_Hand);
    b.Method("AnimateHand", &FPSHandRotator::AnimateHand);
    b.Method("Hide_HandParent", &FPSHandRotator::Hide_HandParent);
    b.Method("Show_HandParent", &FPSHandRotator::Show_HandParent);
    b.Singleton<AudioManager>();
}

}  // namespace Hestrel
