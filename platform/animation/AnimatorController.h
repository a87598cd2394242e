#pragma once
// An animation state machine: parameters, states that play clips, and
// transitions between them. One layer. Controller files are JSON:
//   { "parameters": [ { "name": "Open", "type": "Trigger" },
//                     { "name": "Speed", "type": "Float", "default": 0 } ],
//     "states": [ { "name": "Closed", "clip": "anim/closed.json" },
//                 { "name": "Walk", "clip": "anim/walk.json", "speed": 1,
//                   "speedParameter": "Speed", "tag": "Moving" } ],
//     "defaultState": "Closed",                 // else the first state
//     "transitions": [ { "from": "Closed",      // or "Any State"
//                        "to": "Opening",
//                        "conditions": [ { "parameter": "Open", "mode": "If" } ],
//                        "hasExitTime": false, "exitTime": 1,
//                        "duration": 0.25, "fixedDuration": true,   // seconds, or a fraction of "from"
//                        "offset": 0, "canTransitionToSelf": true } ] }
// Parameter types: Float, Int, Bool, Trigger. Condition modes: If, IfNot (bool
// or trigger), Greater, Less (float or int), Equals, NotEqual (int), each with
// a "threshold". A transition needs a condition or an exit time.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace hw {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateDef {
    std::string name;
    std::string clipPath;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying speed, or -1
    std::string tag;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.25f;
    bool fixedDuration = true;
    float offset = 0;
    bool canTransitionToSelf = true;
};

class AnimatorController {
public:
    static constexpr const char* kAssetKind = "AnimatorController";

    static std::shared_ptr<AnimatorController> LoadFile(const std::string& fullPath, std::string& error);
    // Clip paths are loaded as assets.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& text, std::string& error);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(const std::string& stateName) const;
    int FindParameter(const std::string& parameterName) const;
};

}  // namespace hw
