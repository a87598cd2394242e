/*
 * Samples keyframe curves and parses clip texts as plain values, with no world and no frames. One
 * table evaluates curves at chosen times, inside and outside their keys. The other gives faulty
 * JSON to AnimationClip::FromJson and looks for the path of the faulty element in the error text.
 * A valid clip at the end shows how a property name is split into component and field, and how the
 * length is found when the text gives none.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"

namespace {

using hw::AnimationCurve;
using hw::CurveInterpolation;
using hw::Keyframe;

TEST(AnimationCurveTest, EvaluatesEachInterpolation) {
    // A key is time, value, incoming tangent, outgoing tangent; an empty tangent is worked out
    // automatically. The second segment falls from 1 at time 1 to -1 at time 3, so time 2 gives 1
    // - 2 * 0.5 = 0.
    const AnimationCurve linear({{0, 0, {}, {}}, {1, 1, {}, {}}, {3, -1, {}, {}}}, CurveInterpolation::Linear);
    const AnimationCurve held({{0, 2, {}, {}}, {1, 5, {}, {}}}, CurveInterpolation::Constant);
    // Two keys with automatic tangents: flat at both ends (ease in and out).
    const AnimationCurve eased({{0, 0, {}, {}}, {1, 1, {}, {}}}, CurveInterpolation::Smooth);
    // Tangents equal to the chord make a smooth curve a straight line.
    const AnimationCurve chord({{0, 0, {}, 1.0f}, {1, 1, 1.0f, {}}}, CurveInterpolation::Smooth);
    // Automatic tangent at a middle key is the slope between its neighbours.
    const AnimationCurve hill({{0, 0, {}, {}}, {1, 1, {}, {}}, {2, 4, {}, {}}}, CurveInterpolation::Smooth);
    struct Case {
        const char* what;
        // A reference, so the curves above must outlive the table.
        const AnimationCurve& curve;
        float t, expected;
    } cases[] = {
        {"linear inside", linear, 0.25f, 0.25f},
        {"linear second segment", linear, 2, 0},
        {"before the first key holds it", linear, -5, 0},
        {"after the last key holds it", linear, 9, -1},
        {"constant holds the left key", held, 0.99f, 2},
        {"constant reaches the right key", held, 1, 5},
        {"smooth midpoint", eased, 0.5f, 0.5f},
        {"smooth eases in", eased, 0.25f, 0.15625f},
        {"smooth with chord tangents", chord, 0.25f, 0.25f},
        // Hermite on [0,1] with m0 = 0, m1 = (4 - 0) / 2 = 2, at s = 0.5: 0.5 - 0.125 * 2.
        {"smooth middle key tangent", hill, 0.5f, 0.25f},
    };
    // With flat ends the smooth curve is 3s^2 - 2s^3; at s = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, below the 0.25 of a straight line.
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurveTest, ClipFilesAreCheckedWithThePlace) {
    struct Case {
        const char* text;
        // Indices count from zero: "/curves/0/keys/1" is the second key of the first curve, here
        // [1], which has a time but no value.
        const char* where;
    } cases[] = {
        {R"({"curves": [{"property": "localPosition.w", "keys": [[0, 1]]}]})", "/curves/0/property"},
        {R"({"curves": [{"property": "Image.color.q", "keys": [[0, 1]]}]})", "/curves/0/property"},
        {R"({"curves": [{"property": "localScale.x", "keys": []}]})", "/curves/0/keys"},
        {R"({"curves": [{"property": "localScale.x", "keys": [[0, 1], [1]]}]})", "/curves/0/keys/1"},
        {R"({"curves": [{"property": "localScale.x", "interpolation": "cubic", "keys": [[0, 1]]}]})",
         "/curves/0/interpolation"},
        {R"({"wrapMode": "Forever"})", "/wrapMode"},
        {R"({"events": [{"time": 1}]})", "/events/0"},
        {R"({"length": -1})", "/length"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(hw::AnimationClip::FromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    auto clip = hw::AnimationClip::FromJson(
        R"({"curves": [{"path": "A/B", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.75, 1]]}]})", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length, 0.75f) << "lasts until the last key";
    EXPECT_EQ(clip->curves[0].componentType, "CanvasGroup");
    EXPECT_EQ(clip->curves[0].fieldName, "alpha");
    // Alpha is a single number, so there is no channel to select and the axis is -1.
    EXPECT_EQ(clip->curves[0].axis, -1);
}

}  // namespace
