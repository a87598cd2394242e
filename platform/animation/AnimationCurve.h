#pragma once
// A value over time through keyframes. Between two keys it is linear, held
// (constant), or smooth: a cubic Hermite through the keys' tangents. Smooth
// keys without given tangents get automatic ones (the slope between their
// neighbours; flat at the first and last key). Before the first key and after
// the last the curve holds the end values. An empty curve is 0.

#include <optional>
#include <vector>

namespace hw {

enum class CurveInterpolation { Linear, Smooth, Constant };

struct Keyframe {
    float time = 0;
    float value = 0;
    std::optional<float> inTangent;   // slope arriving (value per second)
    std::optional<float> outTangent;  // slope leaving
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys at the same time keep the last one given.
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    CurveInterpolation interpolation() const { return mode_; }
    // Time of the last key (0 when empty).
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    float OutSlope(size_t i) const;
    float InSlope(size_t i) const;
    float AutoSlope(size_t i) const;

    std::vector<Keyframe> keys_;
    CurveInterpolation mode_ = CurveInterpolation::Linear;
};

}  // namespace hw
