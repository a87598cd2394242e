// The start-up scene: the quality level from memory, the consent recorded on the first
// frame, the menu 8 s later (and never while time stands still, until P), the consent
// panel's way on, its link; and the intro's hand-over to the player.

#include <gtest/gtest.h>

#include "platform/log/Debug.h"
#include "platform/input/ConsoleInput.h"
#include "platform/render/QualitySettings.h"

#include "game/scenes/SceneLoader.h"
#include "game/scenes/TimelineManager.h"
#include "game/store/GameManager.h"
#include "tests/game/scenes/MainMenuRig.h"

namespace {

// Both panels start inactive, so a panel that is seen later was switched on by the loader.
constexpr const char* kStartup = R"({"objects": [
    {"name": "Loader", "components": [{"type": "SceneLoader",
        "LoadingPanel": "LoadingPanel", "PrivacyPolicyPanel": "PrivacyPolicyPanel"}]},
    {"name": "LoadingPanel", "active": false},
    {"name": "PrivacyPolicyPanel", "active": false}]})";
constexpr const char* kMenu = R"({"objects": [{"name": "MenuMarker"}]})";

class StartupTest : public menutest::MenuWorldTest {
protected:
    void SetUp() override {
        MenuWorldTest::SetUp();
        UseScenes({{"Startup", kStartup}, {"Menu", kMenu}});
    }
    SceneLoader* Loader() { return Get<SceneLoader>("Loader"); }
};

// The step lies just above 2048 MB: 2048 still gives level 0 and 2049 gives level 2, which then
// holds up to the largest case. Zero memory counts as low.
TEST_F(StartupTest, QualityLevelFollowsTheMemory) {
    const struct {
        int mb;
        int level;
    } cases[] = {{0, 0}, {1024, 0}, {2048, 0}, {2049, 2}, {4096, 2}, {4097, 2}, {6145, 2}, {16384, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mb);
        hw::SystemInfo::SetSystemMemorySizeForTesting(c.mb);
        // Level 5 is none of the expected results, so a loader that left the level alone would
        // fail in every case.
        hw::QualitySettings::SetQualityLevel(5);
        Open("Startup");
        EXPECT_EQ(hw::QualitySettings::GetQualityLevel(), c.level);
    }
}

TEST_F(StartupTest, AQualityPinnedInTheSettingsFileWins) {
    hw::GameSettings settings;
    // With 1024 MB the memory rule alone would choose level 0, so reading 4 proves that the pinned
    // value took precedence.
    settings.display.quality = 4;
    hw::SettingsFile::SetCurrent(settings);
    hw::SystemInfo::SetSystemMemorySizeForTesting(1024);
    Open("Startup");
    EXPECT_EQ(hw::QualitySettings::GetQualityLevel(), 4);
}

TEST_F(StartupTest, FirstRunRecordsConsentAtOnceAndLoadsTheMenuEightSecondsLater) {
    // A consent left over from an earlier run would make the next check pass without the loader
    // doing anything, so the test stops here if the key exists.
    ASSERT_FALSE(hw::PlayerPrefs::HasKey("PrivacyPolicy"));
    Open("Startup");
    EXPECT_EQ(hw::PlayerPrefs::GetInt("PrivacyPolicy"), 1);
    EXPECT_TRUE(Shown("LoadingPanel"));
    EXPECT_FALSE(Shown("PrivacyPolicyPanel"));

    // The two waits bracket the delay: at 7.9 s the start-up scene is still active, at 8.1 s the
    // menu is.
    Seconds(7.9);
    EXPECT_EQ(Active(), "Startup");
    Seconds(0.2);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(Shown("MenuMarker"));
}

TEST_F(StartupTest, StoppedTimeHoldsTheLoadingScreenUntilP) {
    Open("Startup");
    hw::Time::SetTimeScale(0);
    // Twenty seconds is well past the eight-second delay, so a wait that ignored the time scale
    // would have loaded the menu by now.
    Seconds(20);
    EXPECT_EQ(Active(), "Startup");

    hw::GetConsoleInputSink()->KeyDown("P");
    Frames(1);
    hw::GetConsoleInputSink()->KeyUp("P");
    EXPECT_FLOAT_EQ(hw::Time::timeScale(), 1);
    // No scaled time passed during the stop, so the whole delay is still to come after P and the
    // wait is again just over 8 s.
    Seconds(8.1);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(StartupTest, WithoutConsentThePanelWaitsAndAcceptingLoadsOneSecondLater) {
    Open("Startup");
    // As if the consent had never been recorded when the loading screen ends.
    hw::PlayerPrefs::DeleteKey("PrivacyPolicy");
    // The wait runs past the 8 s mark, where the loader looks at the consent again and opens the
    // panel instead of the menu.
    Seconds(8.5);
    EXPECT_EQ(Active(), "Startup");
    EXPECT_TRUE(Shown("PrivacyPolicyPanel"));

    // Accepting records the consent, swaps the panels and starts a shorter wait of its own,
    // bracketed below at 0.9 s and 1.1 s.
    Loader()->PrivacyPolicyAccept();
    EXPECT_EQ(hw::PlayerPrefs::GetInt("PrivacyPolicy"), 1);
    EXPECT_TRUE(Shown("LoadingPanel"));
    EXPECT_FALSE(Shown("PrivacyPolicyPanel"));
    Seconds(0.9);
    EXPECT_EQ(Active(), "Startup");
    Seconds(0.2);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(StartupTest, ThePrivacyLinkComesFromTheSettingsFile) {
    Open("Startup");
    // Links opened from here on are written to a file, so the test can read the address back.
    std::string recorded = RecordLinksTo("opened");
    {
        // The inner block ends the capture before a link is set, so the message belongs to the
        // call made without one.
        hw::LogCapture log;
        Loader()->PrivacyPolicy();
        EXPECT_TRUE(log.Contains("no privacy-policy link is set in the settings file"));
    }
    // The settings change while the same loader is alive. The second call must see the new link,
    // so the loader has to look it up on each call and not keep what it found at the start.
    hw::GameSettings settings;
    settings.links.privacyPolicy = "https://example.com/privacy?app=hearthwork";
    hw::SettingsFile::SetCurrent(settings);
    Loader()->PrivacyPolicy();
    EXPECT_EQ(WaitForFile(recorded), settings.links.privacyPolicy);
}

class TimelineManagerTest : public menutest::MenuWorldTest {};

TEST_F(TimelineManagerTest, StartGameplayShowsThePlayerAndHidesTheCutscene) {
    // All references are filled in before construction ends, so the components are complete when
    // the world starts to run them.
    world.BeginConstruction();
    auto make = [&](const char* name, bool active) {
        hw::SceneObject* o = world.CreateObject(name);
        o->SetActive(active);
        return o;
    };
    auto* manager = make("GameManager", true)->AddComponent<GameManager>();
    manager->WholePlayerObject = make("Player", false);
    manager->TouchControls_Canvas = make("TouchControls", false);
    manager->ObjectiveCanvas = make("Objectives", false);
    // The manager has two similar fields. TouchControls gets an object of its own here, to show
    // that the hand-over switches on TouchControls_Canvas and leaves this one hidden.
    hw::SceneObject* hud = make("Hud", false);
    manager->TouchControls = hud;
    auto* timeline = make("Intro", true)->AddComponent<TimelineManager>();
    world.EndConstruction();

    timeline->StartGameplay();
    EXPECT_TRUE(Shown("Player"));
    EXPECT_TRUE(Shown("TouchControls"));
    EXPECT_TRUE(Shown("Objectives"));
    EXPECT_FALSE(Shown("Hud"));
    EXPECT_FALSE(Shown("Intro"));
}

}  // namespace
