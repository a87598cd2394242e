/*
 * Checks that calls scheduled by method name fire in game time, stop when cancelled, outlive a
 * disabled component and end with a destroyed one. Each test schedules on a fresh Caller, steps
 * the world, then reads the times or the count its bound methods recorded.
 */
#include <gtest/gtest.h>

#include "tests/platform/TestWorld.h"

namespace {

class Caller : public hw::Component {
public:
    std::vector<float> at;
    int ticks = 0;
    void Ping() { at.push_back(hw::Time::time()); }
    void Tick() { ++ticks; }
    void Takes(int) {}
    static void Bind(hw::TypeBuilder<Caller>& b) {
        b.Method("Ping", &Caller::Ping);
        b.Method("Tick", &Caller::Tick);
        b.Method("Takes", &Caller::Takes);
    }
};

class DelayedCallsTest : public hwtest::WorldTest {
protected:
    Caller* c = nullptr;
    void SetUp() override { c = world.CreateObject("C")->AddComponent<Caller>(); }
};

TEST_F(DelayedCallsTest, InvokeRunsOnceAfterItsDelayInGameTime) {
    c->Invoke("Ping", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    Seconds(0.45);
    EXPECT_TRUE(c->at.empty());
    Seconds(0.1);
    ASSERT_EQ(c->at.size(), 1u);
    // A call can only fire on a frame, so it may come late; the tolerance is one step of 1/60 s.
    EXPECT_NEAR(c->at[0], 0.5f, 1.0f / 60 + 1e-4);
    EXPECT_FALSE(c->IsInvoking());

    hw::Time::SetTimeScale(0);
    c->Invoke("Ping", 0.1f);
    Seconds(1);
    EXPECT_EQ(c->at.size(), 1u) << "game time stands still";
}

TEST_F(DelayedCallsTest, RepeatingCallsUntilCancelled) {
    c->InvokeRepeating("Tick", 0.0f, 0.25f);
    Seconds(1.0);
    // With no delay, calls fall due at 0, 0.25, 0.5 and 0.75 s; the one at 1.0 sits on the
    // boundary, so both four and five are right.
    EXPECT_GE(c->ticks, 4);
    EXPECT_LE(c->ticks, 5);
    c->CancelInvoke("Tick");
    int before = c->ticks;
    Seconds(1.0);
    EXPECT_EQ(c->ticks, before);
}

TEST_F(DelayedCallsTest, SurvivesDisableButNotDestroy) {
    c->Invoke("Tick", 0.1f);
    c->SetEnabled(false);
    Seconds(0.2);
    EXPECT_EQ(c->ticks, 1);

    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    world.Destroy(c->gameObject());
    Seconds(0.5);  // the component is gone; ASan checks nothing touches it
    // Destroying the object must also drop its repeating entry, or the queue would keep a call
    // with no target.
    EXPECT_TRUE(world.delayedCalls().Pending().empty());
}

TEST_F(DelayedCallsTest, BadNamesAreErrorsNotCrashes) {
    hw::LogCapture logs;
    c->Invoke("NoSuchMethod", 0.1f);
    c->Invoke("Takes", 0.1f);  // needs an argument: not invokable by name
    EXPECT_FALSE(c->IsInvoking());
    EXPECT_EQ(logs.Count(hw::LogLevel::Error), 2u);
    EXPECT_TRUE(logs.Contains("NoSuchMethod"));
}

}  // namespace
