// The clock as the player sees it: the start of a scene, the length of a day, the
// midnight rollover, sleeping, the lamps and events at the night's edges, the sun.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/platform/TestWorld.h"

#include "game/core/SaveKeys.h"
#include "game/world/DayNightManager.h"

namespace {

using Hestrel::DayNightManager;

// Drives a clock with its sun, lamp and labels through chosen times of day and checks what each
// frame makes of them. Make is called by the tests rather than by SetUp, so a test can save a day
// beforehand or change the clock's fields before the first frame reads them. Most tests then write
// clock->time directly and step a few frames, while listeners count the sunsets and sunrises. A
// time scale of 0 holds the clock but lets the frame's other work go on, which gives exact values
// to compare.
class DayNightTest : public hwtest::WorldTest {
protected:
    DayNightManager* clock = nullptr;
    hw::Light* sun = nullptr;
    hw::Light* lamp = nullptr;
    hw::Text* timeText = nullptr;
    hw::Text* dayText = nullptr;
    int sunsets = 0;
    int sunrises = 0;

    void SetUp() override {
        // These settings are global and outlive the world, so they are reset on both sides of a
        // test.
        hw::RenderSettings::Reset();
    }
    void TearDown() override {
        // Several tests leave the time scale at 0, which would freeze the clock in whichever test
        // runs next.
        hw::Time::SetTimeScale(1);
        hw::RenderSettings::Reset();
    }
    // Builds the clock; its start-up runs on the first frame.
    void Make() {
        sun = world.CreateObject("Sun")->AddComponent<hw::Light>();
        lamp = world.CreateObject("Lamp")->AddComponent<hw::Light>();
        // Off from the start, so a lamp found lit later was switched on by the clock.
        lamp->SetEnabled(false);
        timeText = world.CreateObject("Time")->AddComponent<hw::Text>();
        dayText = world.CreateObject("Day")->AddComponent<hw::Text>();
        clock = world.CreateObject("Clock")->AddComponent<DayNightManager>();
        clock->Sun = sun;
        clock->timetext = timeText;
        clock->daytext = dayText;
        clock->lights = {lamp};
        clock->skyboxMaterial = hw::Material::Create("Skybox");
        clock->EventToInvokeWhenSunSet.AddListener([this] { ++sunsets; });
        clock->EventToInvokeWhenSunRise.AddListener([this] { ++sunrises; });
    }
};

TEST_F(DayNightTest, NewSceneStartsAtSunriseWithTheSavedDay) {
    hw::PlayerPrefs::SetInt(game::SaveKeys::Day, 5);
    Make();
    Frames(1);
    EXPECT_EQ(DayNightManager::Instance.Get(), clock);
    EXPECT_EQ(timeText->text, "08:00");
    EXPECT_EQ(dayText->text, "DAY 5");
    EXPECT_FALSE(clock->isDark);
    // Starting at 08:00 in daylight is not an edge of the night, so neither event may fire.
    EXPECT_EQ(sunrises, 0);
    EXPECT_EQ(sunsets, 0);
    EXPECT_FLOAT_EQ(clock->skyboxMaterial->GetFloat("_Exposure"), 1);
}

TEST_F(DayNightTest, FirstPlayShowsDayZero) {
    Make();
    Frames(1);
    EXPECT_EQ(dayText->text, "DAY 0");
}

// Quarter-second frames keep a whole day quick; 32 game seconds pass per frame.
TEST_F(DayNightTest, ADayLasts675SecondsAndRisesOnceAtMidnight) {
    Make();
    Frames(1, 0.25);
    int rolloverFrame = -1;
    int backAtEight = -1;
    // A day is 86400 / 32 = 2700 frames; the cap of 2800 ends the loop if the clock never gets
    // back to 08:00.
    for (int frame = 1; frame <= 2800 && backAtEight < 0; ++frame) {
        const int before = clock->day;
        world.Step(0.25);
        if (clock->day != before) {
            EXPECT_EQ(rolloverFrame, -1) << "the day rose twice";
            rolloverFrame = frame;
            // From 08:00 there are 57600 game seconds to midnight, exactly 1800 frames of 32, so
            // the rollover lands on 0 with nothing left over.
            EXPECT_FLOAT_EQ(clock->time, 0);
            EXPECT_EQ(timeText->text, "00:00");
            EXPECT_EQ(dayText->text, "DAY 1");
            EXPECT_EQ(hw::PlayerPrefs::GetInt(game::SaveKeys::Day), 1);
        }
        // The clock starts at 28800, so the time alone would match at once; only a match after the
        // rollover counts as the next morning.
        if (rolloverFrame > 0 && clock->time >= 28800) backAtEight = frame;
    }
    // 16 hours to midnight is 450 s of play; the whole day back to 08:00 is 675 s.
    EXPECT_NEAR(rolloverFrame * 0.25, 450, 1);
    EXPECT_NEAR(backAtEight * 0.25, 675, 1);
    EXPECT_EQ(clock->day, 1);
}

TEST_F(DayNightTest, SleepJumpsToSunriseAndCountsTheDayOnlyBeforeMidnight) {
    struct Case {
        float time;
        int day;
    };
    // Each round starts on day 3. At 23:00 and 21:00 the coming sunrise belongs to the next day,
    // giving 4; at 02:00 midnight has already been counted, so it stays 3. A clock at exactly 0 is
    // expected to count the day too.
    const Case cases[] = {{23 * 3600.0f, 4}, {2 * 3600.0f, 3}, {0.0f, 4}, {21 * 3600.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        hw::PlayerPrefs::SetInt(game::SaveKeys::Day, 3);
        Make();
        Frames(1);
        clock->time = c.time;
        clock->Sleep();
        EXPECT_EQ(clock->day, c.day);
        EXPECT_EQ(hw::PlayerPrefs::GetInt(game::SaveKeys::Day), c.day);
        EXPECT_EQ(dayText->text, "DAY " + std::to_string(c.day));
        // The day label is checked straight after Sleep, the time label only after a frame. Time
        // scale 0 lets that frame run without moving the clock off 08:00.
        hw::Time::SetTimeScale(0);
        Frames(1);
        hw::Time::SetTimeScale(1);
        EXPECT_EQ(timeText->text, "08:00");
        // The old clock is removed, with a frame to finish it, before the next round builds its
        // own.
        world.Destroy(clock->gameObject());
        Frames(1);
    }
}

// A damaged save at the top of the int range: sleeping or midnight keeps the day there.
TEST_F(DayNightTest, TheDayStopsAtTheLargestCountInsteadOfOverflowing) {
    const int last = std::numeric_limits<int>::max();
    hw::PlayerPrefs::SetInt(game::SaveKeys::Day, last);
    Make();
    Frames(1);
    clock->time = 23 * 3600.0f;
    clock->Sleep();
    EXPECT_EQ(clock->day, last);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(game::SaveKeys::Day), last);
    // Sleep moved the clock to 08:00, so it is set again. A quarter-second frame adds 32 game
    // seconds, so the first of the two crosses midnight and the second shows the day holding
    // afterwards.
    clock->time = 24 * 3600.0f - 1;
    Frames(2, 0.25);
    EXPECT_EQ(clock->day, last);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(game::SaveKeys::Day), last);
    EXPECT_EQ(dayText->text, "DAY " + std::to_string(last));
}

TEST_F(DayNightTest, LampsAndEventsSwitchOnceAtEachEdgeOfTheNight) {
    Make();
    Frames(1);
    clock->time = 20 * 3600.0f - 10;  // ten game seconds before sunset
    // A frame at 60 a second adds about 2.1 game seconds: three make 6.4, still short of the ten,
    // and the fifth crosses the edge. The ten frames below thus include eight spent in the dark,
    // which must not fire the event again.
    Frames(3);
    EXPECT_EQ(sunsets, 0);
    EXPECT_FALSE(lamp->enabled());
    Frames(10);
    EXPECT_EQ(sunsets, 1);
    EXPECT_TRUE(clock->isDark);
    EXPECT_TRUE(lamp->enabled());
    EXPECT_EQ(sunrises, 0);

    // It is still dark at 07:59:50, so the jump itself crosses no edge and only the frames after
    // it may bring the sunrise.
    clock->time = 8 * 3600.0f - 10;
    Frames(3);
    EXPECT_EQ(sunrises, 0);
    EXPECT_TRUE(lamp->enabled());
    Frames(10);
    EXPECT_EQ(sunrises, 1);
    EXPECT_EQ(sunsets, 1);
    EXPECT_FALSE(clock->isDark);
    EXPECT_FALSE(lamp->enabled());
}

TEST_F(DayNightTest, SleepingInTheDarkFiresTheSunriseOnTheNextFrame) {
    Make();
    Frames(1);
    clock->time = 23 * 3600.0f;
    // This frame lets the clock notice the night; without it isDark would still be false and there
    // would be no edge for the sunrise.
    Frames(1);
    ASSERT_TRUE(clock->isDark);
    clock->Sleep();
    EXPECT_EQ(sunrises, 0);
    Frames(1);
    EXPECT_EQ(sunrises, 1);
    EXPECT_FALSE(lamp->enabled());
}

// With the clock held still the sun shows the value for exactly that time.
TEST_F(DayNightTest, SunFollowsTheDistanceFromNoon) {
    struct Case {
        float time;
        float sun;
        const char* clockText;
    };
    // The expected value is 0.8 less the distance from noon divided by 43200. At 08:00 that
    // distance is 14400, a third; at midnight it is the full 43200, giving -0.2. The last case
    // checks that half a second before midnight still reads 23:59 and is not rounded up.
    const Case cases[] = {{43200, 0.8f, "12:00"},
                          {28800, 0.8f - 1.0f / 3, "08:00"},
                          {72000, 0.8f - 2.0f / 3, "20:00"},
                          {0, -0.2f, "00:00"},
                          {86399.5f, -0.2f + 0.5f / 43200, "23:59"}};
    Make();
    Frames(1);
    hw::Time::SetTimeScale(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockText);
        clock->time = c.time;
        Frames(1);
        EXPECT_FLOAT_EQ(clock->time, c.time) << "time scale 0 must hold the clock";
        EXPECT_NEAR(sun->intensity, c.sun, 1e-5);
        EXPECT_EQ(timeText->text, c.clockText);
    }
}

TEST_F(DayNightTest, NightFadesSkyAmbientAndFogTowardsItsTargetsAndTheMorningBack) {
    Make();
    clock->ambienceColorNight = hw::Color{0, 0, 0.2f, 1};
    // Set before the first frame so that the clock starts from this haze; the end of the test
    // expects it back.
    hw::RenderSettings::SetFogColor({0.5f, 0.6f, 0.8f, 1});  // the scene's own haze
    Frames(1);
    EXPECT_FLOAT_EQ(clock->skyboxMaterial->GetFloat("_Night"), 0) << "no stars by day";
    hw::RenderSettings::SetAmbientLight(hw::Color{1, 1, 1, 1});
    clock->time = 23 * 3600.0f;
    // The clock stays at 23:00 while the fades go on, because they move 2% of the remaining way
    // per frame whatever the time scale.
    hw::Time::SetTimeScale(0);
    Frames(1);
    const float sunNow = sun->intensity;
    EXPECT_NEAR(clock->skyboxMaterial->GetFloat("_Exposure"), 1 + (sunNow - 1) * 0.02f, 1e-5);
    EXPECT_NEAR(clock->skyboxMaterial->GetFloat("_Night"), 0.02f, 1e-5) << "the stars start to come out";
    const hw::Color amb = hw::RenderSettings::ambientLight();
    EXPECT_NEAR(amb.r, 0.98f, 1e-5);
    EXPECT_NEAR(amb.b, 1 + (0.2f - 1) * 0.02f, 1e-5);
    EXPECT_NEAR(amb.a, 1, 1e-5);
    // The haze takes the night's tint, as the ambient does.
    const hw::Color fog = hw::RenderSettings::fogColor();
    EXPECT_NEAR(fog.r, 0.5f * 0.98f, 1e-5);
    // The night target is the haze times the night colour, 0.8 * 0.2 = 0.16 for blue, so one step
    // goes from 0.8 to 0.7872. Red heads for 0 and reaches 0.49.
    EXPECT_NEAR(fog.b, 0.8f + (0.8f * 0.2f - 0.8f) * 0.02f, 1e-5);

    // After 400 steps 0.98^400, about 0.0003, of the distance is left, inside the 1e-3 tolerance.
    Frames(400);
    EXPECT_NEAR(clock->skyboxMaterial->GetFloat("_Night"), 1, 1e-3) << "a full night sky";
    EXPECT_NEAR(hw::RenderSettings::fogColor().b, 0.16f, 1e-3);
    clock->time = 12 * 3600.0f;
    Frames(400);
    EXPECT_NEAR(clock->skyboxMaterial->GetFloat("_Night"), 0, 1e-3) << "the stars gone by noon";
    EXPECT_NEAR(hw::RenderSettings::fogColor().g, 0.6f, 1e-3) << "the scene's own haze back";
}

// A clock given no sky of its own fades the one the scene draws, from 1 at the start.
TEST_F(DayNightTest, WithoutItsOwnSkyTheClockFadesTheScenesSky) {
    Make();
    // Cleared before the first frame, so start-up already has to fall back on the scene's sky.
    clock->skyboxMaterial = nullptr;
    auto sceneSky = hw::Material::Create("Skybox");
    // Any value other than 1 would do; it shows that start-up really sets the exposure.
    sceneSky->SetFloat("_Exposure", 0.3f);
    hw::RenderSettings::SetSkybox(sceneSky);
    Frames(1);
    EXPECT_FLOAT_EQ(sceneSky->GetFloat("_Exposure"), 1);
    clock->time = 23 * 3600.0f;
    hw::Time::SetTimeScale(0);
    Frames(1);
    EXPECT_NEAR(sceneSky->GetFloat("_Exposure"), 1 + (sun->intensity - 1) * 0.02f, 1e-5);
}

}  // namespace
