#pragma once
// FPSHandRotator: the tool held in the first-person hands (none, wrench, hammer, broom), its
// model, and its work animation and working sound.

#include "platform/objects/Component.h"

#include "game/interaction/Hand_Type.h"
#include "game/interaction/InteractionType.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class FPSHandRotator : public hw::Component {
public:
    static inline hw::Ref<FPSHandRotator> Instance;

    float speed = 2.5f;
    hw::Ref<hw::SceneObject> Hands_Parent;
    hw::Ref<hw::SceneObject> Wrench;
    hw::Ref<hw::SceneObject> Hammer;
    hw::Ref<hw::SceneObject> Broom;
    Hand_Type Current_HandType = Hand_Type::Free;

    void Switch_Hand(Hand_Type hand_Type);
    // Switches after `second` seconds; the caller runs it on its own component.
    hw::Routine Switch_Hand_InTime(Hand_Type hand_Type, float second);
    void AnimateHand(InteractionType type);
    void Hide_HandParent();
    void Show_HandParent();

    void Awake() override;

    static void Bind(hw::TypeBuilder<FPSHandRotator>& b);
};

}  // namespace Hestrel
