// Rain is redrawn on the interval of game time, once at start too; a paused game holds
// both the rain timer and the flowing water.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/TestWorld.h"

#include "game/world/WaterScript.h"
#include "game/world/WeatherManager.h"

namespace {

class WeatherWaterTest : public hwtest::WorldTest {
protected:
    void TearDown() override { hw::Time::SetTimeScale(1); }
};

// A seed whose first three draws are rain, dry, rain, so every redraw shows.
std::uint64_t RainDryRainSeed() {
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        hw::Random::InitState(seed);
        const int a = hw::Random::Range(0, 5), b = hw::Random::Range(0, 5),
                  c = hw::Random::Range(0, 5);
        if (a == 0 && b != 0 && c == 0) return seed;
    }
    return 0;
}

TEST_F(WeatherWaterTest, RainIsRedrawnAtStartAndEveryTenSeconds) {
    const std::uint64_t seed = RainDryRainSeed();
    ASSERT_NE(seed, 0u);
    auto* rain = world.CreateObject("Rain")->AddComponent<hw::ParticleSystem>();
    rain->playOnAwake = false;
    rain->Stop();
    auto* weather = world.CreateObject("Weather")->AddComponent<Hestrel::WeatherManager>();
    weather->rainParticleSystem = rain;
    hw::Random::InitState(seed);

    Frames(1);
    EXPECT_TRUE(rain->isPlaying()) << "the start draw";
    Seconds(9.8);
    EXPECT_TRUE(rain->isPlaying());
    Seconds(0.4);
    EXPECT_FALSE(rain->isPlaying()) << "the draw at 10 s";
    Seconds(9.6);
    EXPECT_FALSE(rain->isPlaying());
    Seconds(0.4);
    EXPECT_TRUE(rain->isPlaying()) << "the draw at 20 s";

    // Paused: a minute passes and the next draw (dry) never comes.
    hw::Time::SetTimeScale(0);
    Seconds(60);
    EXPECT_TRUE(rain->isPlaying());
}

TEST_F(WeatherWaterTest, WaterScrollsItsOwnMaterialAndHoldsWhenPaused) {
    auto shared = hw::Material::Create();
    hw::SceneObject* water = world.CreateObject("Water");
    auto* renderer = water->AddComponent<hw::MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    auto* script = water->AddComponent<Hestrel::WaterScript>();
    script->speed = 0.5f;

    Frames(1);
    Seconds(2);
    const float moved = renderer->material()->GetTextureOffset("_MainTex").x;
    EXPECT_NEAR(moved, 0.5f * (2 + hwtest::kFrame), 1e-3);
    EXPECT_FLOAT_EQ(renderer->material()->GetTextureOffset("_MainTex").y, 0);
    EXPECT_FLOAT_EQ(shared->GetTextureOffset("_MainTex").x, 0) << "the shared asset stays put";

    hw::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_FLOAT_EQ(renderer->material()->GetTextureOffset("_MainTex").x, moved);
}

TEST_F(WeatherWaterTest, WaterWithoutRendererLogsAndCarriesOn) {
    hw::LogCapture log;
    world.CreateObject("Bare")->AddComponent<Hestrel::WaterScript>();
    Frames(3);
    EXPECT_TRUE(log.Contains("no renderer material"));
}

}  // namespace
