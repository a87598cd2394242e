/*
 * Advances the current world's legacy players and then its animators by one frame, working from
 * lists taken before the first of them runs, and does nothing when there is no world.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/objects/World.h"
#include "platform/time/Time.h"

namespace hw {

void AnimationSystem::Animate() {
    World* w = World::Current();
    if (!w) return;
    // Handles, not pointers: an animation event may destroy or deactivate objects.
    std::vector<Ref<Animation>> legacy;
    for (Animation* a : w->FindObjectsOfType<Animation>()) legacy.emplace_back(a);
    std::vector<Ref<Animator>> machines;
    for (Animator* a : w->FindObjectsOfType<Animator>()) machines.emplace_back(a);

    // Active state is tested just before each call, since an event fired by an earlier player may
    // have switched this one off.
    for (const auto& ref : legacy)
        if (Animation* a = ref.Get(); a && a->isActiveAndEnabled()) a->Advance(Time::deltaTime());
    for (const auto& ref : machines)
        if (Animator* a = ref.Get(); a && a->isActiveAndEnabled())
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                         : Time::deltaTime());
}

}  // namespace hw
