// Rain is redrawn on the interval of game time, once at start too; a paused game holds
// both the rain timer and the flowing water.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/TestWorld.h"

#include "game/world/RainSound.h"
#include "game/world/WaterScript.h"
#include "game/world/WeatherManager.h"

namespace {

// Only the time scale needs restoring, since several tests here pause the game and the setting
// outlives their world.
class WeatherWaterTest : public hwtest::WorldTest {
protected:
    void TearDown() override { hw::Time::SetTimeScale(1); }
};

// A seed whose first three draws are rain, dry, rain, so every redraw shows.
std::uint64_t RainDryRainSeed() {
    // Searching for a seed keeps the test free of any particular number sequence: it needs only
    // that a draw of 0 means rain.
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        hw::Random::InitState(seed);
        // The initialisers run from left to right, so a, b and c are the first, second and third
        // draws.
        const int a = hw::Random::Range(0, 5), b = hw::Random::Range(0, 5),
                  c = hw::Random::Range(0, 5);
        if (a == 0 && b != 0 && c == 0) return seed;
    }
    // Zero means that no seed matched; the search starts at 1, so it cannot be mistaken for a
    // found one.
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
    // Seeded last, right before the first frame, so that the manager's start draw is the first one
    // taken from the sequence.
    hw::Random::InitState(seed);

    Frames(1);
    EXPECT_TRUE(rain->isPlaying()) << "the start draw";
    // The checks fall on either side of each redraw: about 9.8 and 10.2 s, then 19.8 and 20.2 s.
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
    // The first frame scrolls too, so 121 frames count: 0.5 * 121 / 60 is about 1.008. The offset
    // is not wrapped back below 1.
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
    // Several frames, so that the updates after the failed start-up run as well.
    Frames(3);
    EXPECT_TRUE(log.Contains("no renderer material"));
}

TEST_F(WeatherWaterTest, RainIsHeardWhileItFallsFadingInAndOut) {
    auto* rain = world.CreateObject("Rain")->AddComponent<hw::ParticleSystem>();
    rain->playOnAwake = false;
    rain->Stop();
    hw::SceneObject* weather = world.CreateObject("Weather");
    auto* source = weather->AddComponent<hw::AudioSource>();
    source->playOnAwake = false;
    // 8000 samples at 8000 a second make one second of sound, shorter than the fades checked
    // below.
    source->SetClip(hw::AudioClip::Create("rain", 1, 8000, std::vector<float>(8000, 0.1f)));
    auto* sound = weather->AddComponent<RainSound>();
    sound->rain = rain;
    sound->source = source;
    sound->fullVolume = 0.6f;
    // A fade of 2 s to 0.6 moves the volume by 0.3 a second, so it reads 0.3 after one second and
    // is full after two.
    sound->fadeTime = 2;

    Frames(2);
    EXPECT_FALSE(source->isPlaying()) << "dry weather is silent";

    rain->Play();
    Seconds(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->volume, 0.3f, 0.02f) << "halfway through the fade in";
    Seconds(1.5);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);

    // Paused mid-fade, the volume holds.
    rain->Stop();
    Seconds(1);
    const float mid = source->volume;
    EXPECT_NEAR(mid, 0.3f, 0.02f);
    hw::Time::SetTimeScale(0);
    // Three seconds would more than finish the fade if it ran on real time.
    Seconds(3);
    EXPECT_FLOAT_EQ(source->volume, mid);
    EXPECT_TRUE(source->isPlaying());
    hw::Time::SetTimeScale(1);
    // One second of fading is left from 0.3, so 1.5 s reaches zero and lets the source stop.
    Seconds(1.5);
    EXPECT_FLOAT_EQ(source->volume, 0);
    EXPECT_FALSE(source->isPlaying()) << "stopped once faded out";
}

TEST_F(WeatherWaterTest, RainSoundWithoutItsPartsLogsAndSwitchesOff) {
    hw::LogCapture log;
    auto* sound = world.CreateObject("Weather")->AddComponent<RainSound>();
    Frames(3);
    EXPECT_TRUE(log.Contains("RainSound: needs the rain effect"));
    EXPECT_FALSE(sound->enabled());
}

}  // namespace
