/*
 * Plays a state machine by index: the bound controller holds the states, transitions and parameter
 * definitions, while the component keeps the live parameter values and the current and next state
 * with their clocks. Parameter calls, Play and CrossFade go through Ready, which rebinds when the
 * controller has changed. Once a frame Advance moves the clocks, looks for a transition or carries
 * the running fade on, then samples one or two states into the object. Stored indices are used
 * without range checks, so they hold only for the controller they were taken from.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

int Animator::StringToHash(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Bytes are read as unsigned so that non-ASCII names hash alike whether char is signed or not;
    // the product wraps modulo 2^32.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Takes the bare name or the full path: for a state "Open" both "Open" and "Base Layer.Open"
// match.
bool AnimatorStateInfo::IsName(const std::string& n) const {
    return Animator::StringToHash(n) == shortNameHash || Animator::StringToHash(n) == fullPathHash;
}

void Animator::OnEnable() { Rebind(); }

void Animator::Rebind() {
    bound_ = controller.Get();
    params_.clear();
    current_ = -1;
    next_ = -1;
    time_ = nextTime_ = fadeElapsed_ = fadeDuration_ = 0;
    // With no controller or no states current_ stays -1, which is what makes Ready report false.
    if (!bound_ || bound_->states.empty()) return;
    // params_ runs parallel to the controller's parameter list, so an index from FindParameter, a
    // condition or a speedParameter fits both.
    for (const AnimatorParameter& p : bound_->parameters)
        params_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    current_ = bound_->defaultState;
}

// Swapping the controller is noticed here, by pointer, at the next call that needs it. The rebind
// drops every value set under the old controller, so set parameters after assigning a new one.
bool Animator::Ready() {
    if (controller.Get() != bound_) Rebind();
    return bound_ && current_ >= 0;
}

// The pointer returned leads into params_ and is good only until the next Rebind. Null means not
// ready, unknown name or wrong type; setters then do nothing and getters return 0 or false.
Animator::Param* Animator::Find(const std::string& name, AnimatorParameterType wanted, bool anyNumber) {
    if (!Ready()) return nullptr;
    int i = bound_->FindParameter(name);
    if (i < 0) {
        if (warned_.insert(name).second)
            Debug::LogWarning("Animator on '" + this->name() + "': parameter '" + name + "' does not exist");
        return nullptr;
    }
    Param& p = params_[static_cast<size_t>(i)];
    bool numeric = p.type == AnimatorParameterType::Float || p.type == AnimatorParameterType::Int;
    bool wantNumeric = wanted == AnimatorParameterType::Float || wanted == AnimatorParameterType::Int;
    if (p.type != wanted && !(anyNumber && numeric && wantNumeric)) {
        // The suffix gives a type mismatch its own entry, apart from the one for a missing name.
        if (warned_.insert(name + "#type").second)
            Debug::LogWarning("Animator on '" + this->name() + "': parameter '" + name + "' is of another type");
        return nullptr;
    }
    return &p;
}

void Animator::SetFloat(const std::string& n, float v) {
    if (Param* p = Find(n, AnimatorParameterType::Float)) p->f = v;
}
void Animator::SetInteger(const std::string& n, int v) {
    if (Param* p = Find(n, AnimatorParameterType::Int)) p->i = v;
}
void Animator::SetBool(const std::string& n, bool v) {
    if (Param* p = Find(n, AnimatorParameterType::Bool)) p->b = v;
}
void Animator::SetTrigger(const std::string& n) {
    if (Param* p = Find(n, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    if (Param* p = Find(n, AnimatorParameterType::Trigger)) p->b = false;
}
float Animator::GetFloat(const std::string& n) {
    Param* p = Find(n, AnimatorParameterType::Float);
    return p ? p->f : 0;
}
int Animator::GetInteger(const std::string& n) {
    Param* p = Find(n, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
bool Animator::GetBool(const std::string& n) {
    Param* p = Find(n, AnimatorParameterType::Bool);
    return p ? p->b : false;
}

// Product of the state's speed and its parameter: speed 2 with the parameter at 0.5 gives 1. The
// field f is read unchecked because the controller reader accepts only Float parameters here. The
// animator's own speed is applied separately, in Advance.
float Animator::StateSpeed(int s) const {
    const AnimatorStateDef& d = bound_->states[static_cast<size_t>(s)];
    float v = d.speed;
    if (d.speedParameter >= 0) v *= params_[static_cast<size_t>(d.speedParameter)].f;
    return v;
}

// A state without a clip, or with one of no length, counts as one second long, so callers can
// divide by the result.
float Animator::StateLength(int s) const {
    const AnimatorStateDef& d = bound_->states[static_cast<size_t>(s)];
    return d.clip && d.clip->length > 0 ? d.clip->length : 1.0f;
}

bool Animator::StateLoops(int s) const {
    const AnimatorStateDef& d = bound_->states[static_cast<size_t>(s)];
    return d.clip && d.clip->isLooping();
}

// An empty list holds, which lets a transition run on its exit time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param& p = params_[static_cast<size_t>(c.parameter)];
        const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p.b; break;
            case AnimatorConditionMode::IfNot: ok = !p.b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            // The threshold is rounded to the nearest whole number, so 2.6 matches an Int of 3.
            case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Both times are in state lengths and may pass 1, as the clock is not wrapped.
bool Animator::ExitTimeReached(const AnimatorTransition& t, float before, float after) const {
    if (!t.hasExitTime || t.from == AnimatorTransition::kAnyState) return true;
    // With exitTime 0.75, a step from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0, so
    // it fires; the next step to 1.9 gives 1 against 1 and does not. Conditions that fail in the
    // crossing frame must therefore wait for the next loop.
    if (t.exitTime < 1 && StateLoops(current_)) {
        // Each loop's crossing of the exit fraction.
        return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
    }
    return after >= t.exitTime;
}

void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        Param& p = params_[static_cast<size_t>(c.parameter)];
        if (p.type == AnimatorParameterType::Trigger) p.b = false;
    }
    // Without fixedDuration the duration is a fraction of the outgoing state: 0.25 of a 2 second
    // state fades for 0.5 seconds. This must be worked out before StartTransition, which may
    // change current_.
    float seconds = t.fixedDuration ? t.duration : t.duration * StateLength(current_);
    StartTransition(t.to, t.offset * StateLength(t.to), seconds);
}

// Times are in seconds. Zero or less switches at once and drops any running fade. Otherwise
// current_ stays the outgoing state until Advance completes the fade; a fade already running has
// its target replaced and starts again from zero.
void Animator::StartTransition(int to, float nextTime, float seconds) {
    if (seconds <= 0) {
        current_ = to;
        time_ = nextTime;
        next_ = -1;
        return;
    }
    next_ = to;
    nextTime_ = nextTime;
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!Ready()) return;
    int s = bound_->FindState(stateName);
    if (s < 0) {
        Debug::LogWarning("Animator on '" + name() + "': no state named '" + stateName + "'");
        return;
    }
    // Zero seconds makes it a jump: 0.5 on a 2 second state sets the clock to 1. The pose itself
    // is written by the next Advance.
    StartTransition(s, normalizedTime * StateLength(s), 0);
}

void Animator::CrossFade(const std::string& stateName, float seconds) {
    if (!Ready()) return;
    int s = bound_->FindState(stateName);
    if (s < 0) {
        Debug::LogWarning("Animator on '" + name() + "': no state named '" + stateName + "'");
        return;
    }
    StartTransition(s, 0, seconds);
}

// A negative index yields the default info, so callers need not check for a missing state. Time
// 2.5 in a 2 second state reads as 1.25.
AnimatorStateInfo Animator::Info(int state, float time) const {
    AnimatorStateInfo info;
    if (!bound_ || state < 0) return info;
    const AnimatorStateDef& d = bound_->states[static_cast<size_t>(state)];
    info.name = d.name;
    info.shortNameHash = StringToHash(d.name);
    info.fullPathHash = StringToHash("Base Layer." + d.name);
    info.tagHash = StringToHash(d.tag);
    info.length = StateLength(state);
    info.normalizedTime = time / info.length;
    info.speed = StateSpeed(state);
    info.loop = StateLoops(state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) {
    // Called only for its rebind; Info copes with the index of -1 left when it returns false.
    Ready();
    return Info(current_, time_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int /*layer*/) {
    Ready();
    return Info(next_, nextTime_);
}

bool Animator::IsInTransition(int /*layer*/) {
    Ready();
    return next_ >= 0;
}

void Animator::SampleState(int state, float time, float weight) {
    const AnimatorStateDef& d = bound_->states[static_cast<size_t>(state)];
    if (!d.clip || !gameObject()) return;
    const AnimationClip& c = *d.clip;
    sampler_.Sample(c, *gameObject(), c.WrapTime(time, WrapMode::Default), weight);
}

void Animator::Advance(float dt) {
    if (!Ready()) return;
    dt *= speed;
    // Remembered before any transition is taken, so a fade begun in this frame is first sampled
    // with weight 0 and moves on from the next frame.
    const bool fading = next_ >= 0;
    const float len = StateLength(current_);
    const float before = time_ / len;
    time_ += dt * StateSpeed(current_);
    const float after = time_ / len;

    if (!fading) {
        // Pass 0 looks only at Any State transitions, pass 1 only at those leaving the current
        // state.
        for (int pass = 0; pass < 2; ++pass) {
            bool taken = false;
            for (const AnimatorTransition& t : bound_->transitions) {
                bool any = t.from == AnimatorTransition::kAnyState;
                if (pass == 0 ? !any : (any || t.from != current_)) continue;
                if (any && t.to == current_ && !t.canTransitionToSelf) continue;
                if (!ExitTimeReached(t, before, after) || !ConditionsHold(t)) continue;
                Take(t);
                taken = true;
                break;
            }
            // The search must end after one is taken: before and after were measured on the state
            // being left, and current_ may already have changed.
            if (taken) break;
        }
    } else {
        nextTime_ += dt * StateSpeed(next_);
        // dt already includes the animator's speed, so at speed 2 a 0.5 second fade lasts 0.25
        // seconds of frame time.
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            // The incoming state keeps the clock it ran up during the fade, so its motion goes on
            // without a jump.
            time_ = nextTime_;
            next_ = -1;
        }
    }

    // The outgoing state is written at full weight first and the incoming one laid over it: 0.1
    // seconds into a 0.4 second fade its weight is 0.25.
    SampleState(current_, time_, 1);
    if (next_ >= 0) SampleState(next_, nextTime_, fadeDuration_ > 0 ? fadeElapsed_ / fadeDuration_ : 1);
}

std::string Animator::currentStateName() const {
    if (!bound_ || current_ < 0) return {};
    return bound_->states[static_cast<size_t>(current_)].name;
}

void Animator::Bind(TypeBuilder<Animator>& b) {
    b.Field("controller", &Animator::controller);
    b.Field("speed", &Animator::speed);
    b.Field("updateMode", &Animator::updateMode);
    b.Method("SetTrigger", &Animator::SetTrigger);
    b.Method("ResetTrigger", &Animator::ResetTrigger);
    // Bound through PlayState because a pointer to Play would still need both arguments; default
    // arguments are not part of a function's type.
    b.Method("Play", &Animator::PlayState);
    b.Property("currentState", &Animator::currentStateName);
    b.Method("Rebind", &Animator::Rebind);
}

}  // namespace hw
