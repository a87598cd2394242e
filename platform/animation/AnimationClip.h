#pragma once
// An animation clip: curves that key properties of an object and its
// children over `length` seconds, and events that call methods by name.
//
// A curve names its target by a child path from the animated object ("" is the
// object itself, "Door/Hinge" a grandchild) and a property:
//   localPosition.x|y|z, localEulerAngles.x|y|z (also written
//   localRotation.x|y|z: Euler degrees), localQuaternion.x|y|z|w (a rotation's
//   four parts, keyed together: model files' clips), localScale.x|y|z, active (> 0.5 on),
//   or a registered component field, "Type.field" for a number or bool field,
//   "Type.field.r|g|b|a" of a colour, "Type.field.x|y|z|w" of a vector,
//   e.g. "Image.color.a", "CanvasGroup.alpha".
// Clip files are JSON:
//   { "name": "DoorOpen", "length": 1, "wrapMode": "Once",
//     "curves": [ { "path": "Hinge", "property": "localEulerAngles.y",
//                   "interpolation": "smooth",            // linear (default), smooth, constant
//                   "keys": [[0, 0], [1, 90]] } ],        // or {"time", "value", "inTangent", "outTangent"}
//     "events": [ { "time": 0.5, "function": "Knock", "argument": 2 } ] }
// Without "length" the clip lasts until its last key; without "name" it takes
// the file's name.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/objects/Value.h"

namespace hw {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct CurveBinding {
    enum class Target { LocalPosition, LocalEuler, LocalQuaternion, LocalScale, Active, Field };

    std::string path;
    std::string property;  // as written
    AnimationCurve curve;
    // Parsed from `property`.
    Target target = Target::LocalPosition;
    int axis = 0;               // x y z (w) / r g b a; -1: the whole field is a number
    std::string componentType;  // Field only
    std::string fieldName;      // Field only

    // Fills the parsed part from `property`; false with `error` when it names nothing known.
    bool Parse(std::string& error);
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    Value argument;  // none: the method takes no argument
};

class AnimationClip {
public:
    static constexpr const char* kAssetKind = "AnimationClip";

    static std::shared_ptr<AnimationClip> LoadFile(const std::string& fullPath, std::string& error);
    static std::shared_ptr<AnimationClip> FromJson(const std::string& text, std::string& error);

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;

    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    // The time within the clip that a running time `t` shows, by wrap mode.
    float WrapTime(float t, WrapMode mode) const;
    // Adds a curve, parsing its property; false (nothing added) when it names nothing known.
    bool AddCurve(std::string path, std::string property, AnimationCurve curve, std::string* error = nullptr);
};

}  // namespace hw
