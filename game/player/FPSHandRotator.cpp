#include "game/player/FPSHandRotator.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/hud/AudioManager.h"

namespace Hestrel {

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
