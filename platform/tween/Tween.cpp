/*
 * Moves values over time and builds the ready-made tweens for transforms, UI elements, opacity and
 * colour. Those factories wrap a target in getter and setter closures and link the tween to it.
 * Advance adds up the time it is given and hands the total to Goto, which waits out the delay,
 * begins the tween, finds the loop and the place in it, draws through RenderAt and fires the
 * callbacks. Callbacks may kill the tween midway, so killed_ is checked at several points. The
 * chained setters need the tween to be owned by a shared_ptr.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/objects/Component.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeInfo.h"
#include "platform/time/Time.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hw {

namespace {

// t is not clamped here, so curves that overshoot can pass the end: from 0 to 10, a t of 1.1 gives
// 11.
float LerpF(const float& a, const float& b, float t) { return a + (b - a) * t; }
float AddF(const float& a, const float& b) { return a + b; }
Vector2 LerpV2(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector2 AddV2(const Vector2& a, const Vector2& b) { return a + b; }
Vector3 LerpV3(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Vector3 AddV3(const Vector3& a, const Vector3& b) { return a + b; }
Color LerpC(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color AddC(const Color& a, const Color& b) { return a + b; }
Quaternion LerpQ(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }
// Adding rotations means composing them, and a * b is not b * a, so the order of the arguments
// matters.
Quaternion AddQ(const Quaternion& a, const Quaternion& b) { return a * b; }

// Refuses negative, infinite and NaN durations with a warning and uses 0 instead. NaN needs the
// isfinite test, because NaN < 0 is false.
float Checked(float seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Debug::LogWarning(std::string(what) + ": a duration must be a number of seconds >= 0");
        return 0;
    }
    return seconds;
}

// A tween that has nothing to move: dead from the start, so chains and waits still work.
TweenPtr Inert(const std::string& why) {
    Debug::LogError(why);
    // Owned by a shared_ptr from the start, because setters chained onto the result call
    // shared_from_this.
    auto t = std::make_shared<PropertyTween<float>>(nullptr, nullptr, 0.0f, 0.0f, LerpF, AddF);
    t->Kill();
    return t;
}

template <class T>
TweenPtr Linked(std::shared_ptr<PropertyTween<T>> t, Object* link) {
    if (link) t->SetLink(link);
    return t;
}

// The component whose opacity or colour a fade changes: the one given, or,
// given a transform, the first on its object that has one.
struct Tint {
    std::function<Color()> get;
    std::function<void(Color)> set;
    Object* link = nullptr;
};

// Fills out with closures that read and write the colour of c. A Graphic is used directly; any
// other component needs a writable reflected field named "color" of kind Color, otherwise the
// result is false and out is untouched. The closures test their Ref at each call instead of
// holding a bare component pointer.
bool TintOf(Component* c, Tint& out) {
    if (auto* g = dynamic_cast<Graphic*>(c)) {
        Ref<Graphic> r(g);
        out = {[r] { return r ? r->color : Color{}; }, [r](Color v) {
                   if (r) r->color = v;
               }, g};
        return true;
    }
    const FieldInfo* f = c->GetType().FindField("color");
    if (!f || f->type.kind != ValueKind::Color || f->readOnly) return false;
    Ref<Component> r(c);
    out = {[r, f] {
               if (!r) return Color{};
               Value v = f->get(static_cast<const void*>(r.Get()));
               const Color* col = v.As<Color>();
               return col ? *col : Color{};
           },
           [r, f](Color v) {
               if (r) f->set(static_cast<void*>(r.Get()), Value(v));
           },
           c};
    return true;
}

// Given a transform, the first component on its object that has something to fade.
Component* FadeTarget(Component* c) {
    // Anything but a transform is used as given. A transform whose object offers nothing to fade
    // is returned itself, leaving the caller to report it.
    if (!dynamic_cast<Transform*>(c) || !c->gameObject()) return c;
    for (const auto& other : c->gameObject()->components()) {
        Component* o = other.get();
        if (o == c) continue;
        Tint probe;
        if (dynamic_cast<CanvasGroup*>(o) || TintOf(o, probe)) return o;
    }
    return c;
}

}  // namespace

Tween::Tween(float duration)
    : duration_(Checked(duration, "Tween")), createdFrame_(Time::frameCount()) {}

Tween::~Tween() = default;

void Tween::Launch(const TweenPtr& t) {
    if (TweenSystem* s = TweenSystem::Current()) {
        s->Add(t);
        return;
    }
    static bool warned = false;
    // Logged once per run, however many tweens are made without a system.
    if (!warned) Debug::LogError("Tween made without a TweenSystem in the world: it will not move");
    warned = true;
}

TweenPtr Tween::Move(Transform* target, Vector3 end, float duration) {
    if (!target) return Inert("Tween.Move: no transform");
    // The closures hold a Ref and test it on every use, since the tween can outlive the transform.
    // The other transform factories do the same.
    Ref<Transform> r(target);
    return Linked(PropertyTween<Vector3>::Make([r] { return r ? r->position() : Vector3{}; },
                                               [r](Vector3 v) { if (r) r->SetPosition(v); },
                                               end, duration, LerpV3, AddV3),
                  target);
}

TweenPtr Tween::LocalMove(Transform* target, Vector3 end, float duration) {
    if (!target) return Inert("Tween.LocalMove: no transform");
    Ref<Transform> r(target);
    return Linked(PropertyTween<Vector3>::Make([r] { return r ? r->localPosition() : Vector3{}; },
                                               [r](Vector3 v) { if (r) r->SetLocalPosition(v); },
                                               end, duration, LerpV3, AddV3),
                  target);
}

TweenPtr Tween::Rotate(Transform* target, Quaternion end, float duration) {
    if (!target) return Inert("Tween.Rotate: no transform");
    Ref<Transform> r(target);
    return Linked(PropertyTween<Quaternion>::Make([r] { return r ? r->rotation() : Quaternion{}; },
                                                  [r](Quaternion q) { if (r) r->SetRotation(q); },
                                                  end, duration, LerpQ, AddQ),
                  target);
}

TweenPtr Tween::Rotate(Transform* target, Vector3 endEuler, float duration) {
    // The angles become one orientation, so whole turns are lost: an end one full turn away is the
    // same as no turn.
    return Rotate(target, Quaternion::Euler(endEuler), duration);
}

TweenPtr Tween::LocalRotate(Transform* target, Vector3 endEuler, float duration) {
    if (!target) return Inert("Tween.LocalRotate: no transform");
    Ref<Transform> r(target);
    return Linked(PropertyTween<Quaternion>::Make(
                      [r] { return r ? r->localRotation() : Quaternion{}; },
                      [r](Quaternion q) { if (r) r->SetLocalRotation(q); },
                      Quaternion::Euler(endEuler), duration, LerpQ, AddQ),
                  target);
}

TweenPtr Tween::Scale(Transform* target, Vector3 end, float duration) {
    if (!target) return Inert("Tween.Scale: no transform");
    Ref<Transform> r(target);
    return Linked(PropertyTween<Vector3>::Make([r] { return r ? r->localScale() : Vector3{}; },
                                               [r](Vector3 v) { if (r) r->SetLocalScale(v); },
                                               end, duration, LerpV3, AddV3),
                  target);
}

TweenPtr Tween::Scale(Transform* target, float end, float duration) {
    return Scale(target, Vector3{end, end, end}, duration);
}

TweenPtr Tween::AnchorPos(RectTransform* target, Vector2 end, float duration) {
    if (!target) return Inert("Tween.AnchorPos: no rect transform");
    Ref<RectTransform> r(target);
    return Linked(PropertyTween<Vector2>::Make(
                      [r] { return r ? r->anchoredPosition() : Vector2{}; },
                      [r](Vector2 v) { if (r) r->SetAnchoredPosition(v); }, end, duration, LerpV2,
                      AddV2),
                  target);
}

TweenPtr Tween::Fade(Component* target, float endAlpha, float duration) {
    if (!target) return Inert("Tween.Fade: no target");
    target = FadeTarget(target);
    if (auto* g = dynamic_cast<CanvasGroup*>(target)) {
        Ref<CanvasGroup> r(g);
        return Linked(PropertyTween<float>::Make([r] { return r ? r->alpha : 0.0f; },
                                                 [r](float a) { if (r) r->alpha = a; }, endAlpha,
                                                 duration, LerpF, AddF),
                      g);
    }
    Tint tint;
    if (!TintOf(target, tint))
        return Inert("Tween.Fade: " + target->GetType().name + " on '" + target->name() +
                     "' has no opacity to fade");
    auto get = tint.get;
    auto set = tint.set;
    return Linked(PropertyTween<float>::Make([get] { return get().a; },
                                             [get, set](float a) {
                                                 // Reads the whole colour afresh at each step and
                                                 // replaces only alpha, so red, green and blue can be
                                                 // changed by others during the fade.
                                                 Color c = get();
                                                 c.a = a;
                                                 set(c);
                                             },
                                             endAlpha, duration, LerpF, AddF),
                  tint.link);
}

TweenPtr Tween::ColorTo(Component* target, Color end, float duration) {
    if (!target) return Inert("Tween.ColorTo: no target");
    target = FadeTarget(target);
    Tint tint;
    if (!TintOf(target, tint))
        return Inert("Tween.ColorTo: " + target->GetType().name + " on '" + target->name() +
                     "' has no colour");
    return Linked(PropertyTween<Color>::Make(tint.get, tint.set, end, duration, LerpC, AddC),
                  tint.link);
}

TweenPtr Tween::To(std::function<float()> get, std::function<void(float)> set, float end,
                   float duration) {
    // No link is set, so the tween cannot tell when an object used by the closures is gone; a
    // caller who captures one can add SetLink.
    return PropertyTween<float>::Make(std::move(get), std::move(set), end, duration, LerpF, AddF);
}

TweenPtr Tween::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                   float duration) {
    return PropertyTween<Vector2>::Make(std::move(get), std::move(set), end, duration, LerpV2, AddV2);
}

TweenPtr Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                   float duration) {
    return PropertyTween<Vector3>::Make(std::move(get), std::move(set), end, duration, LerpV3, AddV3);
}

TweenPtr Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                   float duration) {
    return PropertyTween<Color>::Make(std::move(get), std::move(set), end, duration, LerpC, AddC);
}

TweenPtr Tween::DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    // Has no getter or setter and serves only as a clock: its duration is the wait and its
    // completion makes the call. It has no link either, so destroying an object does not cancel
    // the call.
    auto t = PropertyTween<float>::Make(nullptr, nullptr, 0.0f, seconds, LerpF, AddF);
    t->SetEase(Ease::Linear);
    t->SetUpdate(realTime);
    t->OnComplete(std::move(fn));
    return t;
}

int Tween::Kill(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Kill(target, complete) : 0;
}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = Checked(seconds, "Tween.SetDelay");
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; 0 becomes 1, so a tween plays at least
    // once.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool realTime) {
    realTime_ = realTime;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

TweenPtr Tween::SetLink(Object* target) {
    link_ = target;
    // Kept apart from link_ so that TargetAlive can tell a tween that was never linked, which
    // lives on, from one whose object is gone.
    hasLink_ = target != nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
    id_ = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return shared_from_this();
}

// The delay is not included: 2 seconds with 3 loops and a delay of 1 gives 6.
float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return INFINITY;
    return duration_ * static_cast<float>(loops_);
}

void Tween::RenderAt(double local) {
    // A zero duration counts as full progress, which avoids dividing by zero and lands on the end
    // value. Otherwise 0.5 seconds into 2 gives 0.25 before easing.
    Render(EaseValue(ease_, duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f));
}

bool Tween::TargetAlive() const { return !hasLink_ || link_.IsAlive(); }

WaitFor Tween::WaitForCompletion() { return WaitFor{shared_from_this()}; }

void Tween::Play() { playing_ = true; }
void Tween::Pause() { playing_ = false; }

// Leaves started_ as it is, which is why Restart can rewind a tween that has already begun without
// this undoing it.
void Tween::ResetProgress() {
    complete_ = false;
    elapsed_ = 0;
    lastLoop_ = 0;
}

void Tween::Restart() {
    if (killed_) {
        Debug::LogWarning("Tween.Restart on a tween that was killed");
        return;
    }
    // Before the first start Begin has not run, so there is nothing to go back to.
    if (started_) Rewind();
    ResetProgress();
    playing_ = true;
    // Counts as made this frame again, so Advance ignores the time of the frame it restarts in.
    createdFrame_ = Time::frameCount();
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    // An endless tween has no end time to jump to, so it is drawn at the end of one cycle and
    // finished there.
    if (loops_ < 0) {
        if (!started_) {
            started_ = true;
            Begin();
        }
        RenderAt(duration_);
        Finish();
        return;
    }
    // Goto does not look at playing_, so a paused tween completes too, and one still waiting is
    // begun first. With delay 1, duration 2 and 3 loops the time is 7, which Goto sees as 6
    // seconds of play.
    Goto(static_cast<double>(delay_) + static_cast<double>(Duration(true)));
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    if (killed_) return;  // completing it let it go already
    // Set before the callback, so a Kill made from inside onKill_ returns at once instead of
    // firing it again.
    killed_ = true;
    Fire(onKill_);
}

// Skips onKill_; Advance and Goto use it when the linked object is gone.
void Tween::KillQuietly() { killed_ = true; }

void Tween::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto keep = shared_from_this();  // a callback may drop the last other owner
    // Runs a copy, because the callback may set a new function in the very member that fn refers
    // to.
    auto call = fn;
    call();
}

void Tween::Finish() {
    // Set before the callback, so a Complete or Goto made from inside onComplete_ does not finish
    // the tween twice.
    complete_ = true;
    Fire(onComplete_);
    // A part of a sequence is not killed here, since Goto and Restart refuse a killed tween and it
    // could not be played again. killed_ is tested because onComplete_ may have killed it, and
    // onKill_ must not fire twice.
    if (autoKill_ && !inSequence_ && !killed_) {
        killed_ = true;
        Fire(onKill_);
    }
}

void Tween::Advance(double dt) {
    if (killed_) return;
    if (!TargetAlive()) return KillQuietly();
    if (!playing_ || complete_) return;
    // Made this frame: it starts from now, so this frame's time does not count.
    if (createdFrame_ == Time::frameCount()) dt = 0;
    // A negative step counts as 0, so elapsed time does not run backwards.
    elapsed_ += std::max(0.0, dt);
    Goto(elapsed_);
}

// Puts the tween where it is at a given time in seconds, counted with the delay.
void Tween::Goto(double time) {
    if (killed_ || complete_) return;
    // Tested here as well as in Advance, because Complete comes straight to this method.
    if (!TargetAlive()) return KillQuietly();
    // Begin has not run during the delay, so changes made to the target while waiting come before
    // the start.
    if (time < delay_) return;
    double t = time - delay_;
    if (!started_) {
        started_ = true;
        Begin();
        Fire(onStart_);
        if (killed_) return;
    }
    // Without a duration there are no loops to count, and the division below would be by zero.
    // Even an endless tween finishes here at once.
    if (duration_ <= 0) {
        RenderAt(0);
        Fire(onUpdate_);
        Finish();
        return;
    }
    if (loops_ >= 0 && t >= static_cast<double>(duration_) * loops_) {
        // An even number of Yoyo loops ends where it began: 2 loops go there and back and finish
        // at 0, while 3 finish at the end.
        bool back = loopType_ == LoopType::Yoyo && loops_ % 2 == 0;
        RenderAt(back ? 0.0 : duration_);
        Fire(onUpdate_);
        if (!killed_) Finish();
        return;
    }
    int loop = static_cast<int>(std::floor(t / duration_));
    if (loop != lastLoop_) {
        // lastLoop_ begins at 0, so the first cycle does not rewind. Yoyo does not rewind either,
        // as it runs back from where it is.
        if (loopType_ == LoopType::Restart) Rewind();
        lastLoop_ = loop;
    }
    double local = t - loop * static_cast<double>(duration_);
    // Odd Yoyo loops run backwards. With a duration of 2 and t at 3.5, loop is 1 and local is 1.5,
    // which turns into 0.5 from the start.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = duration_ - local;
    RenderAt(local);
    Fire(onUpdate_);
}

}  // namespace hw
