#pragma once
// Shared fixture: a fresh world stepped by hand at 60 frames a second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace hwtest {

constexpr double kFrame = 1.0 / 60.0;

class WorldTest : public ::testing::Test {
protected:
    hw::World world;
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Steps frames until `seconds` of real time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

// A global trace of hook calls, "Name.Hook".
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

}  // namespace hwtest
