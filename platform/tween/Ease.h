#pragma once
// Easing curves: how a tween's progress (0..1 of its time) becomes progress
// of its value. All start at 0 and end at 1; Back and Elastic overshoot on the way.
// OutQuad is what a tween uses unless told otherwise.

namespace hw {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace hw
