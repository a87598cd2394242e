/*
 * Runs particle effects in simulated time and checks how long they play, how many particles live
 * and what happens when they end. The fixture adds the simulator to the world, Effect builds a
 * system that starts by itself, and stepping frames moves it forward. Stopping is covered in its
 * separate stages: emission ends first, the living particles run out, and then the system counts
 * as stopped.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSimulator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "tests/platform/TestWorld.h"

namespace {

class ParticleSystemTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        hw::RegisterRenderTypes();
        world.AddSystem<hw::ParticleSimulator>();
    }
    hw::ParticleSystem* Effect(float duration, hw::MinMaxCurve lifetime, bool loop = false) {
        // The fields are set between the two construction calls so that they are in place when the
        // effect starts playing on awake.
        world.BeginConstruction();
        auto* p = world.CreateObject("Puff")->AddComponent<hw::ParticleSystem>();
        p->duration = duration;
        p->loop = loop;
        p->startLifetime = lifetime;
        p->rateOverTime = 20;
        world.EndConstruction();
        return p;
    }
    // Steps until the effect stops playing; returns the seconds that took.
    double PlayingFor(hw::ParticleSystem* p, double limit = 20) {
        double t = 0;
        // The limit keeps an effect that never ends from hanging the test; the returned time then
        // fails the upper bound.
        while (p->isPlaying() && t < limit) {
            Frames(1);
            t += hwtest::kFrame;
        }
        return t;
    }
};

TEST_F(ParticleSystemTest, OneShotEffectEndsAfterDurationPlusLifetime) {
    // At 20 particles a second one is born every 0.05 s, so the last birth of a 1 s run falls
    // between 0.95 and 1. With a lifetime of 0.5 the effect ends from 1.45 on, and 1.55 leaves
    // some slack for frame steps.
    struct Case {
        const char* what;
        hw::MinMaxCurve lifetime;
        double earliest, latest;
    } cases[] = {
        {"constant lifetime", hw::MinMaxCurve(0.5f), 1.45, 1.55},
        // Random lifetimes: the last particle lives at most the longest of them.
        {"lifetime between two constants", hw::MinMaxCurve(0.2f, 1.0f), 1.0, 2.0 + hwtest::kFrame},
    };
    for (const Case& c : cases) {
        hw::ParticleSystem* p = Effect(1, c.lifetime);
        EXPECT_TRUE(p->isPlaying()) << c.what << ": plays on awake";
        EXPECT_FLOAT_EQ(p->totalDuration(), 1 + c.lifetime.Max());
        double t = PlayingFor(p);
        EXPECT_GE(t, c.earliest) << c.what;
        EXPECT_LE(t, c.latest) << c.what;
        EXPECT_EQ(p->particleCount(), 0) << c.what;
        EXPECT_TRUE(p->isStopped()) << c.what;
        for (const auto& particle : p->particles())
            EXPECT_LE(particle.lifetime, c.lifetime.Max());
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    hw::ParticleSystem* p = Effect(1, hw::MinMaxCurve(0.5f), true);
    Seconds(3);
    EXPECT_TRUE(p->isPlaying()) << "a looping effect runs until stopped";
    EXPECT_GT(p->particleCount(), 0);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->IsAlive());
    // Slightly longer than the 0.5 s lifetime, so even a particle born just before Stop has run
    // out.
    Seconds(0.6);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());

    p->Play();
    Seconds(0.25);
    EXPECT_GT(p->particleCount(), 0);
    p->Stop(true, true);
    EXPECT_EQ(p->particleCount(), 0) << "stop and clear";
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndScaleFollowsTheTransform) {
    // The 5 s lifetime outlasts the whole test, so no particle dies and the counts simply add up:
    // 7 at 0.25 s, 7 + 3 = 10 at 0.75 s and 10 + 7 = 17 at 1.25 s.
    hw::ParticleSystem* p = Effect(1, hw::MinMaxCurve(5.0f), true);
    // Effect has already started with a rate of 20, so it is stopped and cleared before the bursts
    // are set up. Otherwise steady emission would mix into the counts.
    p->Stop(true, true);
    p->rateOverTime = 0;
    p->bursts = {{0, 7}, {0.5f, 3}};
    p->startSize = 2;
    p->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    p->Play();
    Seconds(0.25);
    EXPECT_EQ(p->particleCount(), 7);
    Seconds(0.5);
    EXPECT_EQ(p->particleCount(), 10);
    Seconds(0.5);
    EXPECT_EQ(p->particleCount(), 17) << "the next cycle's burst at 0";
    // The start size of 2 is multiplied by the scale of 0.5.
    EXPECT_FLOAT_EQ(p->particles().front().size, 1.0f);
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, StopActionActsOnlyWhenARunEndsByItself) {
    hw::ParticleSystem* gone = Effect(0.5f, hw::MinMaxCurve(0.25f));
    gone->stopAction = hw::ParticleSystemStopAction::Destroy;
    // A Ref can be tested after its object is destroyed, while the raw pointer gone must not be
    // used once time has run.
    hw::Ref<hw::SceneObject> goneObject(gone->gameObject());
    hw::ParticleSystem* hidden = Effect(0.5f, hw::MinMaxCurve(0.25f));
    hidden->stopAction = hw::ParticleSystemStopAction::Disable;
    hw::ParticleSystem* stopped = Effect(0.5f, hw::MinMaxCurve(0.25f));
    stopped->stopAction = hw::ParticleSystemStopAction::Destroy;
    hw::Ref<hw::SceneObject> stoppedObject(stopped->gameObject());
    stopped->Stop(true, true);
    // The runs last at most 0.5 + 0.25 = 0.75 s, so both unstopped effects have ended by now.
    Seconds(1);
    EXPECT_FALSE(goneObject);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    EXPECT_TRUE(stoppedObject) << "stopped by hand: left alone";
}

}  // namespace
