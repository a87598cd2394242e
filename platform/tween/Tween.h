#pragma once
// Tweens: values that glide to an end value over a time, with easing.
//
//   Tween::Move(box->transform(), target, 0.4f)->SetEase(Ease::InOutSine)
//       ->OnComplete([] { ... });
//   co_await Tween::Fade(group, 1, 1)->WaitForCompletion();
//
// A tween made during a frame starts from the values it finds then and is
// advanced by the tween system in the frame's animation step: made at game
// time t, it reaches its end in the first frame at or after t + delay +
// duration (real time instead with SetUpdate(true)). Start values are read
// when the delay is over. Loops: n times, -1 for ever; Restart or Yoyo.
// Callbacks: OnStart when the delay ends, OnUpdate every advance, OnComplete
// once at the end, OnKill when killed. A tween whose target (the transform
// or component it moves, or what SetLink names) is destroyed dies quietly:
// no callbacks. Once complete a tween is killed unless SetAutoKill(false).
// Tweens are made in the current world's TweenSystem; without one they log
// an error and never move. Factories never return null.

#include <functional>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Routine.h"
#include "platform/tween/Ease.h"

namespace hw {

class Component;
class Transform;
class RectTransform;
class Tween;

using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo };

class Tween : public Waitable, public std::enable_shared_from_this<Tween> {
public:
    ~Tween() override;

    // Transforms: world position, local position, rotation (shortest way),
    // local rotation, local scale.
    static TweenPtr Move(Transform* target, Vector3 end, float duration);
    static TweenPtr LocalMove(Transform* target, Vector3 end, float duration);
    static TweenPtr Rotate(Transform* target, Vector3 endEuler, float duration);
    static TweenPtr Rotate(Transform* target, Quaternion end, float duration);
    static TweenPtr LocalRotate(Transform* target, Vector3 endEuler, float duration);
    static TweenPtr Scale(Transform* target, Vector3 end, float duration);
    static TweenPtr Scale(Transform* target, float end, float duration);
    // A UI element's anchored position.
    static TweenPtr AnchorPos(RectTransform* target, Vector2 end, float duration);
    // Opacity: a CanvasGroup's alpha, a UI graphic's colour alpha, or the alpha
    // of any component's registered Color field named "color" (sprite renderers).
    static TweenPtr Fade(Component* target, float endAlpha, float duration);
    static TweenPtr ColorTo(Component* target, Color end, float duration);
    // Anything, through a getter and a setter.
    static TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration);
    static TweenPtr To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                       float duration);
    static TweenPtr To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                       float duration);
    static TweenPtr To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration);
    // Calls `fn` once after `seconds` (game time, or real time when `realTime`).
    static TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool realTime = false);
    // Kills every tween that moves `target` (see SetLink); returns how many.
    static int Kill(const Object* target, bool complete = false);

    // Settings, for chaining.
    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetUpdate(bool realTime);
    // The end value is added to the start value (composed, for rotations).
    TweenPtr SetRelative(bool relative = true);
    TweenPtr SetAutoKill(bool autoKill);
    // The tween dies with this object; also what Kill(target) matches.
    TweenPtr SetLink(Object* target);
    TweenPtr SetId(std::string id);
    TweenPtr OnStart(std::function<void()> fn);
    TweenPtr OnUpdate(std::function<void()> fn);
    TweenPtr OnComplete(std::function<void()> fn);
    TweenPtr OnKill(std::function<void()> fn);

    // Control.
    void Play();
    void Pause();
    // Back to the start values, then plays again (a killed tween stays dead).
    void Restart();
    // Jumps to the end, with the completion callback.
    void Complete();
    // Stops it for good; with `complete`, jumps to the end first.
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    // Complete or killed: what a routine waiting on it needs.
    bool IsDone() const override { return complete_ || killed_; }
    // co_await tween->WaitForCompletion(): resumes once it is done. (Prefer it to
    // a braced WaitFor{tween} in the co_await itself, which g++ 12 destroys twice.)
    WaitFor WaitForCompletion();
    float Duration(bool includeLoops = true) const;
    Ease ease() const { return ease_; }
    float delay() const { return delay_; }
    bool realTime() const { return realTime_; }
    bool inSequence() const { return inSequence_; }
    const std::string& id() const { return id_; }
    Object* link() const { return link_.Get(); }

    // The tween system's step: advances by the frame's time.
    void Advance(double dt);
    // Puts the tween at `time` seconds from its start (delay included).
    void Goto(double time);

protected:
    explicit Tween(float duration);

    // Reads the start values. Called once, when the delay is over.
    virtual void Begin() {}
    // Shows progress `t` (eased; 0 start, 1 end).
    virtual void Render(float t) = 0;
    // Shows the state `local` seconds into a run (0..duration): eases, then Render.
    virtual void RenderAt(double local);
    // Back to the start values (sequences rewind their parts).
    virtual void Rewind() { Render(0); }
    virtual bool TargetAlive() const;
    // Registers with the current world's tween system.
    static void Launch(const TweenPtr& t);
    void KillQuietly();

    float duration_;
    Ease ease_ = kDefaultEase;
    bool relative_ = false;

private:
    friend class Sequence;
    friend class TweenSystem;

    void Finish();
    void Fire(const std::function<void()>& fn);
    void ResetProgress();

    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    bool hasLink_ = false;
    int lastLoop_ = 0;
    int createdFrame_ = -1;
    double elapsed_ = 0;
    Ref<Object> link_;
    std::string id_;
    std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
};

}  // namespace hw
