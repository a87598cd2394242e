#pragma once
// Writes an animation clip's values at a time into an object and its children.
// Each clip player keeps one: it remembers the Euler angles it last wrote, so
// a clip keying only some axes keeps the others as they were (rotations read
// back from a quaternion could otherwise flip to an equivalent set). A curve
// whose target is missing is reported once and skipped. The objects a clip's
// paths name are looked up again only after the world's objects, their order
// or their names change: a skeleton's paths are deep, and sampled every frame.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Object.h"

namespace hw {

class SceneObject;
class Transform;

class ClipSampler {
public:
    // weight 1 sets the clip's values; below 1 moves each value that far from
    // what it is now toward the clip's (cross-fades).
    void Sample(const AnimationClip& clip, SceneObject& root, float time, float weight = 1);
    // Calls the clip's events whose time lies in (from, to], or [to, from) when running backwards.
    static void FireEvents(const AnimationClip& clip, SceneObject& root, float from, float to);

private:
    struct EulerMemo {
        Quaternion written;
        Vector3 euler;
    };
    // The transform each of a clip's curves writes, null where its path finds none.
    struct Bound {
        const AnimationClip* clip = nullptr;
        ObjectId root = 0;
        std::uint64_t edits = 0;
        std::vector<Transform*> targets;
        std::string firstPath, lastPath;  // a clip freed and another made in its place
    };
    void Warn(const AnimationClip& clip, const CurveBinding& b, const SceneObject& root,
              const std::string& why);
    const std::vector<Transform*>& Targets(const AnimationClip& clip, SceneObject& root);

    std::vector<Bound> bound_;

    std::unordered_map<ObjectId, EulerMemo> euler_;
    std::unordered_set<std::string> warned_;
};

}  // namespace hw
