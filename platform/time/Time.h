#pragma once
// Frame time. Game time (time, deltaTime) is scaled by timeScale and its delta
// is capped; real time (unscaledTime, unscaledDeltaTime) is not. Headless runs
// feed a fixed real delta, so a run with a given seed and input is repeatable.

namespace hw {

class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    // Negative and non-finite scales are refused (kept as they were).
    static void SetTimeScale(float scale);

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Called by the world at the start of each frame with the real time elapsed.
    static void BeginFrame(double realDelta);
    static void Reset();

private:
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int frameCount_ = 0;
};

}  // namespace hw
