#pragma once
// The legacy clip player: named clips, one default clip, played one at a time.
//
// Play(name) plays that clip from its state's current time at its state's
// speed; a clip already playing goes on without rewinding. A clip that does
// not loop ends when its time passes its length (speed > 0) or 0 (speed < 0):
// its last pose is sampled exactly at that end, it stops, and its time goes
// back to 0. ClampForever clips hold their last pose and keep playing. Time is
// game time. With playAutomatically the default clip plays whenever the
// component is enabled. Unknown clip names are reported and change nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/ClipSampler.h"
#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

class Animation : public Component {
public:
    static void Bind(TypeBuilder<Animation>& b);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays the default clip; false when there is none.
    bool Play();
    bool Play(const std::string& clipName);
    void Stop();
    void Stop(const std::string& clipName);
    void Rewind(const std::string& clipName);
    bool IsPlaying(const std::string& clipName) const;
    bool isPlaying() const;

    // The state of a clip by name. An unknown name is reported and returns a
    // scratch state whose changes go nowhere.
    AnimationState& operator[](const std::string& clipName);
    AnimationState* GetState(const std::string& clipName);
    // Adds (or replaces) a clip under a name.
    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    const std::vector<AnimationState>& states() const { return states_; }

    // The default clip.
    AssetRef<AnimationClip> clip;
    std::vector<AssetRef<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Called once a frame by the AnimationSystem.
    void Advance(float dt);

private:
    void BuildStates();
    void SampleState(AnimationState& s, float t);

    std::vector<AnimationState> states_;
    AnimationState scratch_;
    ClipSampler sampler_;
};

}  // namespace hw
