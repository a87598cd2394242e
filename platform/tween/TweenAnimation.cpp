/*
 * Turns the component's list of tween settings into running tweens and controls them by id or all
 * together. Make builds one tween from one settings entry, and live_ holds the result at the same
 * index as its entry in tweens. The methods that index live_ resize it first, because tweens is
 * public and can grow at any time. A null slot in live_ means the entry has not been played yet.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace hw {

void TweenSettings::Bind(TypeBuilder<TweenSettings>& b) {
    b.Field("id", &TweenSettings::id);
    b.Field("type", &TweenSettings::type);
    b.Field("target", &TweenSettings::target);
    b.Field("endValue", &TweenSettings::endValue);
    b.Field("endAlpha", &TweenSettings::endAlpha);
    b.Field("endColor", &TweenSettings::endColor);
    b.Field("duration", &TweenSettings::duration);
    b.Field("delay", &TweenSettings::delay);
    b.Field("ease", &TweenSettings::ease);
    b.Field("loops", &TweenSettings::loops);
    b.Field("loopType", &TweenSettings::loopType);
    b.Field("relative", &TweenSettings::relative);
    b.Field("realTime", &TweenSettings::realTime);
    b.Field("autoPlay", &TweenSettings::autoPlay);
}

void TweenAnimation::Bind(TypeBuilder<TweenAnimation>& b) {
    b.Field("tweens", &TweenAnimation::tweens);
    b.Method("Play", &TweenAnimation::Play);
    b.Method("Restart", &TweenAnimation::Restart);
    b.Method("Pause", &TweenAnimation::Pause);
    b.Method("Complete", &TweenAnimation::Complete);
    b.Method("PlayAll", &TweenAnimation::PlayAll);
    b.Method("RestartAll", &TweenAnimation::RestartAll);
    b.Method("KillAll", &TweenAnimation::KillAll);
}

TweenPtr TweenAnimation::Make(const TweenSettings& s) {
    // An entry without a target falls back to this object's own transform. The transform-based
    // types then work on t, while Fade and Color receive the component itself.
    Component* target = s.target.Get();
    if (!target) target = transform();
    Transform* t = target->transform();
    TweenPtr tween;
    switch (s.type) {
        case TweenAnimationType::Move: tween = Tween::Move(t, s.endValue, s.duration); break;
        case TweenAnimationType::LocalMove: tween = Tween::LocalMove(t, s.endValue, s.duration); break;
        case TweenAnimationType::Rotate: tween = Tween::Rotate(t, s.endValue, s.duration); break;
        case TweenAnimationType::LocalRotate:
            tween = Tween::LocalRotate(t, s.endValue, s.duration);
            break;
        case TweenAnimationType::Scale: tween = Tween::Scale(t, s.endValue, s.duration); break;
        case TweenAnimationType::AnchorPos:
            tween = Tween::AnchorPos(target->GetComponent<RectTransform>(),
                                     {s.endValue.x, s.endValue.y}, s.duration);
            break;
        case TweenAnimationType::Fade: tween = Tween::Fade(target, s.endAlpha, s.duration); break;
        case TweenAnimationType::Color: tween = Tween::ColorTo(target, s.endColor, s.duration); break;
    }
    // The chain needs no null check because the Tween factories never return null. SetAutoKill is
    // not called, so a finished tween is killed and Play later builds a new one.
    tween->SetEase(s.ease)
        ->SetDelay(s.delay)
        ->SetLoops(s.loops, s.loopType)
        ->SetRelative(s.relative)
        ->SetUpdate(s.realTime)
        ->SetId(s.id);
    return tween;
}

// Calls fn with the index of every entry whose id matches, so entries that share an id act as a
// group. Passing the index lets fn reach both tweens[i] and live_[i].
template <class Fn>
bool TweenAnimation::ForId(const std::string& id, Fn&& fn) {
    live_.resize(tweens.size());
    bool any = false;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i].id != id) continue;
        any = true;
        fn(i);
    }
    if (!any) Debug::LogWarning("TweenAnimation on '" + name() + "' has no tween with id '" + id + "'");
    return any;
}

void TweenAnimation::Play(std::string id) {
    ForId(id, [this](size_t i) {
        // A tween that is still under way, paused or not, keeps its progress. A slot that is null,
        // killed or complete gets a new tween.
        TweenPtr& t = live_[i];
        if (t && t->IsActive() && !t->IsComplete())
            t->Play();
        else
            t = Make(tweens[i]);
    });
}

void TweenAnimation::Restart(std::string id) {
    ForId(id, [this](size_t i) {
        // Kill without completion leaves the target where it is, and the new tween starts from
        // there. A relative move of +10 restarted at x = 4 therefore ends at 14.
        if (live_[i]) live_[i]->Kill();
        live_[i] = Make(tweens[i]);
    });
}

void TweenAnimation::Pause(std::string id) {
    ForId(id, [this](size_t i) {
        if (live_[i]) live_[i]->Pause();
    });
}

void TweenAnimation::Complete(std::string id) {
    ForId(id, [this](size_t i) {
        if (live_[i]) live_[i]->Complete();
    });
}

void TweenAnimation::PlayAll() {
    live_.resize(tweens.size());
    for (size_t i = 0; i < tweens.size(); ++i) {
        TweenPtr& t = live_[i];
        if (t && t->IsActive() && !t->IsComplete())
            t->Play();
        else
            t = Make(tweens[i]);
    }
}

void TweenAnimation::RestartAll() {
    KillAll();
    live_.resize(tweens.size());
    for (size_t i = 0; i < tweens.size(); ++i) live_[i] = Make(tweens[i]);
}

void TweenAnimation::KillAll() {
    // Killed tweens stay in their slots. Play and PlayAll see them as inactive and replace them.
    for (TweenPtr& t : live_)
        if (t) t->Kill();
}

void TweenAnimation::Start() {
    live_.resize(tweens.size());
    // Entries without autoPlay keep a null slot until they are played.
    for (size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i].autoPlay) live_[i] = Make(tweens[i]);
}

// An entry may target a component on another object, which can outlive this one, so its tween has
// to be stopped here.
void TweenAnimation::OnDestroy() { KillAll(); }

}  // namespace hw
