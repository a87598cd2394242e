/*
 * Feeds small hand-worked inputs to the interpolation, vector, rotation and ray helpers and
 * compares the results within a tolerance. Vector results go through one per-component comparison
 * that labels a failure, while the damping test steps a value frame by frame so its motion can be
 * compared across frame rates. Many cases sit on edges: zero vectors, opposite directions, factors
 * outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Value.h"

namespace {

using hw::Vector3;

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Runs SmoothDamp from 0 toward 10 for `seconds` at `fps`; fails if it ever overshoots.
float Damp(float seconds, int fps) {
    // Both outlive the loop: a step starts from the last value and hands SmoothDamp the velocity
    // the step before left behind.
    float value = 0, velocity = 0;
    // Adding 0.5 makes the cast round to the nearest frame: half a second is 15 frames at 30 fps
    // and 72 at 144.
    const int frames = static_cast<int>(seconds * static_cast<float>(fps) + 0.5f);
    for (int i = 0; i < frames; ++i) {
        float next =
            hw::Mathf::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / static_cast<float>(fps));
        EXPECT_GE(next, value) << "moves toward the target only";
        EXPECT_LE(next, 10.0f) << "never past it";
        value = next;
    }
    return value;
}

TEST(MathfTest, SmoothDampSettlesWithoutOvershootWhateverTheFrameRate) {
    EXPECT_NEAR(Damp(3, 60), 10, 0.01f);
    // Halfway there the frame rate barely shows: a camera follows the same at 30 and 144 fps.
    const float at30 = Damp(0.5f, 30), at144 = Damp(0.5f, 144);
    EXPECT_GT(at30, 5.0f);
    EXPECT_LT(at30, 9.5f);
    EXPECT_NEAR(at30, at144, 0.1f);
}

TEST(MathfTest, LerpAngleTakesTheShortWayRound) {
    // Results are not wrapped: 350 to 10 counts as +20 rather than -340, so halfway is 360, not 0.
    struct Case {
        float from, to, t, expected;
    } cases[] = {
        {350, 10, 0.5f, 360},                  // across 0, not back through 180
        {10, 350, 0.5f, 0},   {0, 90, 2, 90},  // t is clamped
        {0, 90, -1, 0},       {0, 180, 0.5f, 90}, {-170, 170, 0.5f, -180},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(hw::Mathf::LerpAngle(c.from, c.to, c.t), c.expected, 1e-3f)
            << c.from << " -> " << c.to << " at " << c.t;
}

TEST(Vector3Test, ClampMagnitudeAndProjectOnPlane) {
    ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}, "longer: cut to the length");
    ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 6), {3, 4, 0}, "shorter: kept");
    ExpectNear(Vector3::ClampMagnitude({0, 0, 0}, 1), {0, 0, 0}, "zero: kept");
    // Dot product 2 over squared length 4 takes away (0, 1, 0); without that division the answer
    // would be (1, -3, 0).
    ExpectNear(Vector3::ProjectOnPlane({1, 1, 0}, {0, 2, 0}), {1, 0, 0}, "a normal of any length");
    ExpectNear(Vector3::ProjectOnPlane({2, -3, 4}, {0, 0, 1}), {2, -3, 0}, "onto the floor of +Z");
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3}, "no normal: unchanged");
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{0, 1, 0}, {0, 0, 2}},
        {{1, 1, 0}, {0, -1, 1}}, {{0, 0, 1}, {0, 0, -1}},  // opposite: any half turn will do
        {{1, 0, 0}, {-3, 0, 0}}, {{0, 2, 0}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        const hw::Quaternion q = hw::Quaternion::FromToRotation(c.from, c.to);
        // A rotation keeps length, so both sides are normalised before they are compared.
        ExpectNear(q * c.from.normalized(), c.to.normalized(),
                   hw::Value(c.from).ToString() + " onto " + hw::Value(c.to).ToString());
    }
}

TEST(RayTest, GetPointWalksTheNormalisedDirection) {
    const hw::Ray ray({1, 2, 3}, {0, 0, 5});
    ExpectNear(ray.GetPoint(0), {1, 2, 3}, "the origin");
    // 3 + 2.5 gives 5.5; a direction left at length 5 would give 15.5.
    ExpectNear(ray.GetPoint(2.5f), {1, 2, 5.5f},
               "distance in units, whatever the direction's length");
}

}  // namespace
