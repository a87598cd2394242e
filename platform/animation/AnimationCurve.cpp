/*
 * Evaluates a value over time from sorted keyframes. The constructor sorts the keys and merges
 * equal times, and Evaluate relies on this: it finds the pair around t by binary search and
 * divides by the distance between them. In smooth mode it asks OutSlope and InSlope for the
 * tangents, which fall back on AutoSlope.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

namespace hw {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode) : mode_(mode) {
    // A stable sort keeps keys of equal time in the order given, so the later one overwrites the
    // earlier in the loop below.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (Keyframe& k : keys) {
        if (!keys_.empty() && keys_.back().time == k.time) keys_.back() = k;
        else keys_.push_back(k);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, {}, {}}, {t1, v1, {}, {}}}, CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, {}, {}}, {t1, value, {}, {}}}, CurveInterpolation::Constant);
}

// Neighbours at (0, 0) and (2, 10) give a slope of 5 per second. Distinct key times keep the
// divisor above zero.
float AnimationCurve::AutoSlope(size_t i) const {
    if (i == 0 || i + 1 >= keys_.size()) return 0;
    const Keyframe& a = keys_[i - 1];
    const Keyframe& b = keys_[i + 1];
    return (b.value - a.value) / (b.time - a.time);
}

float AnimationCurve::OutSlope(size_t i) const {
    return keys_[i].outTangent ? *keys_[i].outTangent : AutoSlope(i);
}

float AnimationCurve::InSlope(size_t i) const {
    return keys_[i].inTangent ? *keys_[i].inTangent : AutoSlope(i);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (!(t > keys_.front().time)) return keys_.front().value;  // NaN holds the start too
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than t. The two returns above leave t strictly inside the range,
    // so this key and the one before it both exist.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    const size_t i1 = static_cast<size_t>(next - keys_.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& a = keys_[i0];
    const Keyframe& b = keys_[i1];
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    switch (mode_) {
        case CurveInterpolation::Constant: return a.value;
        case CurveInterpolation::Linear: return a.value + (b.value - a.value) * s;
        case CurveInterpolation::Smooth: break;
    }
    // Hermite weights; slopes are per second, so they are scaled by dt to fit s, which runs from 0
    // to 1. Between values 0 and 10 with flat tangents, s = 0.25 gives h01 = 0.15625 and a result
    // of 1.5625, where linear gives 2.5.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * OutSlope(i0) + h01 * b.value + h11 * dt * InSlope(i1);
}

}  // namespace hw
