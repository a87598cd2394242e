/*
 * Checks the range, spread and repeatability of the random draws. The tests that look at spread or
 * replay begin with Random::InitState and a fixed seed, since the generator is shared static state
 * and later draws depend on what was drawn before. The parameterised bodies run once per listed
 * case, so adding a range to a Values list is enough to cover it. The last two tests compare whole
 * sequences, which makes both the seed and the order of calls part of what is checked.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace hw {
namespace {

struct IntCase {
    int min, max;
};

// GoogleTest finds this by argument type and uses it to print the parameter. The closing round
// bracket mirrors the integer rule: max is left out.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << "[" << c.min << ", " << c.max << ")";
}

class RandomIntRange : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomIntRange, NeverReturnsMaxAndHitsEveryValueEvenly) {
    const auto [min, max] = GetParam();
    Random::InitState(1234);
    // Widened before subtracting, because INT_MAX - INT_MIN is 4294967295 and would overflow an
    // int.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    const int draws = 40000;
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i) {
        int v = Random::Range(min, max);
        // ASSERT ends the test at the first bad draw, where EXPECT could report up to 40000
        // failures.
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        ++seen[v];
    }
    // Small spans can be counted value by value: 99 to 116 has 17 values, so about 2353 draws
    // each, with a tolerance of about 235. For a span of millions, 40000 draws cannot hit every
    // value.
    if (span <= 20) {
        // A value that never came up has no entry in the map, so the loop below would miss it
        // without this size check.
        ASSERT_EQ(static_cast<std::int64_t>(seen.size()), span) << "some value never came up";
        const double expected = static_cast<double>(draws) / static_cast<double>(span);
        for (auto [value, count] : seen) EXPECT_NEAR(count, expected, expected * 0.1) << value;
    } else {
        // Wide spans: both halves come up, so the top bits are not lost.
        const double middle = static_cast<double>(min) + static_cast<double>(span) / 2;
        EXPECT_LT(seen.begin()->first, middle);
        EXPECT_GT(seen.rbegin()->first, middle);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, RandomIntRange,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{-3, 3},
                                           IntCase{0, 10}, IntCase{99, 116},
                                           IntCase{INT_MIN, INT_MIN + 3},
                                           IntCase{INT_MAX - 3, INT_MAX}, IntCase{INT_MIN, INT_MAX},
                                           IntCase{-1000000, 1000000}));

// The ends are not swapped when they come in the wrong order: (5, -5) gives 5, not -5.
TEST(Random, EmptyOrBackwardsIntRangeGivesMin) {
    for (IntCase c : {IntCase{5, 5}, IntCase{5, -5}, IntCase{INT_MAX, INT_MIN}, IntCase{0, 0}})
        EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ", " << c.max;
}

struct FloatCase {
    float a, b;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << "(" << c.a << ", " << c.b << ")";
}

class RandomFloatRange : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloatRange, StaysWithinBothEndsAndSpreadsToThem) {
    const auto [a, b] = GetParam();
    // The ends may come in either order, so {3, -3} is checked as -3 to 3.
    const float lo = std::min(a, b), hi = std::max(a, b);
    Random::InitState(99);
    // Each starts at the opposite end, so the draws have to pull them apart to meet the checks
    // below.
    float least = hi, most = lo;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(a, b);
        ASSERT_GE(v, lo);
        // Unlike the integer overload, the upper end itself is an allowed result here.
        ASSERT_LE(v, hi);
        least = std::min(least, v);
        most = std::max(most, v);
    }
    // Computed in double because FLT_MAX - (-FLT_MAX) is infinite as a float, and the checks below
    // would then pass for any draws. For {1, 1} the width is 0, so least and most must both be
    // exactly 1. Between 1000 and 1000.001f there are about 16 float steps, so a thousandth of the
    // width is less than one step and both ends must really be drawn.
    const double width = static_cast<double>(hi) - lo;
    EXPECT_LE(static_cast<double>(least) - lo, width * 0.001);
    EXPECT_LE(hi - static_cast<double>(most), width * 0.001);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatRange,
                         ::testing::Values(FloatCase{0, 1}, FloatCase{-2.5f, 2.5f},
                                           FloatCase{3, -3}, FloatCase{1, 1},
                                           FloatCase{-FLT_MAX, FLT_MAX}, FloatCase{1e-30f, 2e-30f},
                                           FloatCase{1000, 1000.001f}));

TEST(Random, ValueIsWithinZeroAndOneAndCentred) {
    Random::InitState(5);
    double sum = 0;
    const int draws = 50000;
    for (int i = 0; i < draws; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 50000 even draws strays by roughly 0.0013, so 0.01 leaves ample room while still
    // catching a skew.
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(Random, InsideUnitSphereIsUniformOverTheBall) {
    Random::InitState(77);
    const int draws = 40000;
    int inner = 0, positiveX = 0;
    double sx = 0, sy = 0, sz = 0;
    for (int i = 0; i < draws; ++i) {
        Vector3 p = Random::insideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        if (p.magnitude() < 0.5f) ++inner;
        if (p.x > 0) ++positiveX;
        sx += p.x;
        sy += p.y;
        sz += p.z;
    }
    // A ball of half the radius holds an eighth of the volume; a sampler that
    // picks the radius evenly would put half of its points there.
    EXPECT_NEAR(static_cast<double>(inner) / draws, 0.125, 0.01);
    EXPECT_NEAR(static_cast<double>(positiveX) / draws, 0.5, 0.02);
    for (double s : {sx, sy, sz}) EXPECT_NEAR(s / draws, 0.0, 0.02);
}

struct Draws {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<float> points;
    bool operator==(const Draws&) const = default;
};

// Interleaves the four kinds of draw, so a kind that used up a varying amount of state, or kept
// state that the seed does not reset, would shift the results after it. The 50 rounds give 50
// ints, 100 floats and 150 coordinates.
Draws DrawMixed() {
    Draws d;
    for (int i = 0; i < 50; ++i) {
        d.ints.push_back(Random::Range(-100, 100));
        d.floats.push_back(Random::Range(-1.0f, 1.0f));
        d.floats.push_back(Random::value());
        Vector3 p = Random::insideUnitSphere();
        d.points.insert(d.points.end(), {p.x, p.y, p.z});
    }
    return d;
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    Random::InitState(2024);
    const Draws first = DrawMixed();
    Random::InitState(2024);
    EXPECT_EQ(DrawMixed(), first);
    Random::InitState(2025);
    EXPECT_NE(DrawMixed(), first);
}

// Seeds are shared between players (replays, daily runs), so the draws a seed
// gives must not change between builds or machines.
TEST(Random, SeedGivesTheSameDrawsInEveryBuild) {
    Random::InitState(42);
    std::vector<int> ints(8);
    for (int& v : ints) v = Random::Range(0, 1000);
    EXPECT_EQ(ints, (std::vector<int>{406, 824, 450, 662, 381, 428, 536, 144}));
    // This is the ninth draw after seeding, so it depends on the eight integers above having been
    // taken first. The comparison is exact, not approximate.
    EXPECT_EQ(Random::value(), 0.273874074f);
}

}  // namespace
}  // namespace hw
