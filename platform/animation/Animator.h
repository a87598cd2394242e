#pragma once
// Runs an AnimatorController on an object: parameters set by game code drive
// the transitions between states, and the current state's clip is sampled
// into the object and its children once a frame (after Update).
//
// Transitions are checked after the state's time moves on, "Any State" ones
// first, then the current state's, in the order given; the first whose
// conditions all hold (and whose exit time has come, if it has one) is taken,
// and the triggers it tested are used up. Triggers that no transition takes
// stay set. A cross-fade blends the next state's values in linearly over the
// transition's duration; no new transition starts until it ends. An exit time
// below 1 on a looping clip comes round every loop; otherwise it is reached
// once the state's normalised time gets to it (which goes past 1 for clips
// that do not loop). Enabling the animator starts again from the default state
// with the default parameter values. Unknown parameters are reported once each
// and ignored.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipSampler.h"
#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;  // hash of "Base Layer.<name>"
    int tagHash = 0;
    float normalizedTime = 0;  // whole loops + fraction
    float length = 0;          // seconds of the state's clip
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const;
};

class Animator : public Component {
public:
    static void Bind(TypeBuilder<Animator>& b);
    // A stable 32-bit hash of a state, tag or parameter name.
    static int StringToHash(const std::string& name);

    void OnEnable() override;

    const AnimatorController* runtimeController() const { return controller.Get(); }

    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name);
    int GetInteger(const std::string& name);
    bool GetBool(const std::string& name);

    // Jumps to a state (no blend) at a normalised time.
    void Play(const std::string& stateName, float normalizedTime = 0);
    // Blends into a state over `seconds`.
    void CrossFade(const std::string& stateName, float seconds);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
    // The state being blended in, or an empty info when there is no transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0);
    bool IsInTransition(int layer = 0);
    // Back to the default state and parameter values.
    void Rebind();

    AssetRef<AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Called once a frame by the AnimationSystem.
    void Advance(float dt);
    // The current state's name ("" before a controller is set).
    std::string currentStateName() const;

private:
    void PlayState(const std::string& stateName) { Play(stateName, 0); }
    struct Param {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    bool Ready();
    Param* Find(const std::string& name, AnimatorParameterType wanted, bool anyNumber = false);
    float StateSpeed(int state) const;
    float StateLength(int state) const;
    bool StateLoops(int state) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float before, float after) const;
    void Take(const AnimatorTransition& t);
    void StartTransition(int to, float nextTime, float seconds);
    AnimatorStateInfo Info(int state, float time) const;
    void SampleState(int state, float time, float weight);

    const AnimatorController* bound_ = nullptr;
    std::vector<Param> params_;
    int current_ = -1;
    float time_ = 0;  // seconds in the current state
    int next_ = -1;   // state being blended in
    float nextTime_ = 0;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    ClipSampler sampler_;
    std::unordered_set<std::string> warned_;
};

}  // namespace hw
