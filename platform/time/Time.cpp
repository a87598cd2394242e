/*
 * Advances a game clock and a real clock once per frame from the same measured delta, and keeps
 * invalid input out of their running totals.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Debug.h"

namespace hw {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Debug::LogWarning("Time scale must be a finite number of at least 0, got " +
                          std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Time::BeginFrame(double realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    // A 1 second stall at scale 2 adds 1 to unscaledTime_ but only 1/3 * 2, about 0.67, to time_.
    double capped = std::min(realDelta, static_cast<double>(kMaximumDeltaTime));
    deltaTime_ = static_cast<float>(capped * timeScale_);
    time_ += capped * timeScale_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace hw
