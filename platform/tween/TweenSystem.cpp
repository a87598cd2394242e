/*
 * Holds the world's tweens and advances them once per frame, each by scaled or unscaled time.
 * Tweens inside a sequence are skipped and dropped from the list, as this system does not drive
 * them.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/objects/World.h"
#include "platform/time/Time.h"

namespace hw {

TweenSystem* TweenSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::Add(TweenPtr tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::Animate() {
    // Tweens made by callbacks join the list and start next frame.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the tween alive and valid if a callback adds tweens and the
        // vector reallocates.
        TweenPtr t = tweens_[i];
        if (!t->IsActive() || t->inSequence()) continue;
        t->Advance(t->realTime() ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const TweenPtr& t) { return !t->IsActive() || t->inSequence(); }),
                  tweens_.end());
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Works on a copy, since callbacks run by Kill may add tweens to tweens_.
    auto list = tweens_;
    for (const TweenPtr& t : list)
        if (t->IsActive() && !t->inSequence() && t->link() == target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

void TweenSystem::KillAll(bool complete) {
    auto list = tweens_;
    for (const TweenPtr& t : list)
        if (t->IsActive() && !t->inSequence()) t->Kill(complete);
}

}  // namespace hw
