/*
 * Plays named clips on a scene object by keeping one AnimationState per clip name and moving the
 * enabled ones forward in Advance. Play, Stop and Rewind only change a state's flag and time;
 * posing the object and firing events happen in Advance. States are built from the clip fields on
 * waking and again on lookup, so clips assigned later are found too.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

// The state's own mode wins, then the clip's. The result can still be Default if the clip says so,
// which Advance treats as Once.
WrapMode AnimationState::EffectiveWrap() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    return clip_ ? clip_->wrapMode : WrapMode::Once;
}

// Adds missing states only; of two clips with one name the first keeps it. Adding can reallocate
// states_, so a pointer from GetState must not be kept across calls that may add clips.
void Animation::BuildStates() {
    // Clips given after the component woke (in code) get their states here.
    auto add = [&](const AssetRef<AnimationClip>& ref) {
        if (!ref) return;
        const std::string& n = ref->name;
        for (const auto& s : states_)
            if (s.name() == n) return;
        states_.emplace_back(n, ref.shared());
        states_.back().wrapMode = wrapMode;
    };
    add(clip);
    for (const auto& c : clips) add(c);
}

void Animation::Awake() { BuildStates(); }

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    // Times are kept, so a clip played again after re-enabling goes on from where it was.
    for (auto& s : states_) s.enabled = false;
}

AnimationState* Animation::GetState(const std::string& name) {
    BuildStates();
    for (auto& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

AnimationState& Animation::operator[](const std::string& name) {
    if (AnimationState* s = GetState(name)) return *s;
    Debug::LogError("Animation on '" + this->name() + "': no clip named '" + name + "'");
    // Cleared on each miss, so writes made through an earlier unknown name do not show up here.
    scratch_ = AnimationState();
    return scratch_;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, const std::string& name) {
    BuildStates();
    if (!c) return;
    for (auto& s : states_)
        if (s.name() == name) {
            s = AnimationState(name, std::move(c));
            return;
        }
    states_.emplace_back(name, std::move(c));
    states_.back().wrapMode = wrapMode;
}

bool Animation::Play() {
    if (!clip) return false;
    return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Debug::LogError("Animation on '" + this->name() + "': cannot play '" + name +
                        "': no clip of that name");
        return false;
    }
    for (auto& s : states_)
        if (&s != target) s.enabled = false;
    target->enabled = true;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = GetState(name)) s->time = 0;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name() == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void Animation::SampleState(AnimationState& s, float t) {
    if (s.clip() && gameObject()) sampler_.Sample(*s.clip(), *gameObject(), t, s.weight);
}

void Animation::Advance(float dt) {
    SceneObject* root = gameObject();
    if (!root) return;
    // Indexed, not iterated, because events fired below may grow states_.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled || !s.clip()) continue;
        // Held apart from the state: an event may add clips and move the states.
        const std::shared_ptr<const AnimationClip> keep = s.sharedClip();
        const AnimationClip& c = *keep;
        const float before = s.time;
        s.time += dt * s.speed;
        const WrapMode mode = s.EffectiveWrap();
        const bool once = mode == WrapMode::Once || mode == WrapMode::Default;
        // With length 2 and speed 1, a step of 0.2 from 1.9 reaches 2.1 and ends a Once clip: the
        // pose is sampled at 2 and events are fired from 1.9 to 2.
        const bool ended = (s.speed > 0 && s.time >= c.length) || (s.speed < 0 && s.time <= 0);
        float from = c.WrapTime(before, mode), to = 0;
        if (once && ended) {
            to = s.speed > 0 ? c.length : 0;
            SampleState(s, to);
            // Stopped and rewound before the events fire, so an event that plays this clip again
            // is not undone.
            s.enabled = false;
            s.time = 0;
        } else {
            // Holds the raw time at the end too; otherwise it would keep growing, and a reversed
            // speed would first have to work off the excess.
            if (mode == WrapMode::ClampForever) s.time = std::clamp(s.time, 0.0f, c.length);
            // A looping state's time is left to grow and only folded here: with length 2, going
            // from 1.9 to 2.1 gives from 1.9 and to 0.1.
            to = c.WrapTime(s.time, mode);
            SampleState(s, to);
        }
        ClipSampler::FireEvents(c, *root, from, to);
    }
}

void Animation::Bind(TypeBuilder<Animation>& b) {
    b.Field("clip", &Animation::clip);
    b.Field("clips", &Animation::clips);
    b.Field("playAutomatically", &Animation::playAutomatically);
    b.Field("wrapMode", &Animation::wrapMode);
    b.Property("isPlaying", &Animation::isPlaying);
    // The casts pick one overload each; the by-name Play is bound as PlayClip, since both cannot
    // share a name.
    b.Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play));
    b.Method("PlayClip", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play));
    b.Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

}  // namespace hw
