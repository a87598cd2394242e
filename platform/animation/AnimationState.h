#pragma once
// One clip of a legacy Animation player, with its own time, speed and wrap.
// Set `time` and `speed` freely: anim["Open"].time = anim["Open"].length();
// anim["Open"].speed = -1; then Play("Open") runs the clip backwards to its start.

#include <memory>
#include <string>

#include "platform/animation/AnimationClip.h"

namespace hw {

class AnimationState {
public:
    AnimationState() = default;
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const AnimationClip* clip() const { return clip_.get(); }
    const std::shared_ptr<const AnimationClip>& sharedClip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    // Wrap used while playing: Default takes the clip's own.
    WrapMode EffectiveWrap() const;

    float time = 0;
    float speed = 1;
    float weight = 1;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Default;

private:
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
};

}  // namespace hw
