// The main menu: the first run's cash and the name kept, free coins, links by name or
// address, the quick start's loading screen; the kit menu's timed progress bar, the
// background load held until start, its panels, the turning sky and exit.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/Cursor.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenes/AsyncOperation.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include "game/scenes/MainMenuCanvas.h"
#include "game/scenes/MainMenuManager.h"
#include "tests/game/scenes/MainMenuRig.h"

namespace {

// The menu with both components, a loading panel whose progress text sits in a holder
// of its own, and the scenes they lead to.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Menu", "components": [
        {"type": "MainMenuManager", "CashText": "Main/Cash", "LoadingScreenPanel": "QuickLoading",
         "name1": "Main/Name"},
        {"type": "MainMenuCanvas", "SceneName_GamePlay": "Next", "Panel_MainMenu": "Main",
         "Panel_Settings": "Settings", "image_Progress": "Loading/Bar", "Panel_Loading": "Loading",
         "text_Progress": "Loading/Holder/Percent", "ButtonStart": "Loading/Start"}]},
    {"name": "Main", "children": [
        {"name": "Cash", "components": [{"type": "Text"}]},
        {"name": "Name", "components": [{"type": "InputField"}]}]},
    {"name": "Settings", "active": false},
    {"name": "QuickLoading", "active": false},
    {"name": "Loading", "active": false, "children": [
        {"name": "Bar", "components": [{"type": "Image"}]},
        {"name": "Holder", "children": [{"name": "Percent", "components": [{"type": "Text"}]}]},
        {"name": "Start", "active": false}]}]})";

// Runs the menu among three scenes. Next is where the kit menu leads and Gameplay where the quick
// start leads; each holds a single marker object. SetUp only prepares the scenes, and each test
// calls Open itself, so it can change the save or global state before the menu starts.
class MainMenuTest : public menutest::MenuWorldTest {
protected:
    // The base goes first: it points the asset root at the temporary folder and empties the save
    // before the scenes are written and listed.
    void SetUp() override {
        MenuWorldTest::SetUp();
        UseScenes({{"Menu", kMenu},
                   {"Next", R"({"objects": [{"name": "NextMarker"}]})"},
                   {"Gameplay", R"({"objects": [{"name": "GameplayMarker"}]})"}});
    }
    // Looked up again on each call, since a scene switch replaces the objects. It gives null when
    // no Menu object is live, and the tests use the result unchecked, so call it while the menu
    // scene is open.
    MainMenuManager* Manager() { return Get<MainMenuManager>("Menu"); }
    Hestrel::MainMenuCanvas* Canvas() { return Get<Hestrel::MainMenuCanvas>("Menu"); }
    std::string CashShown() { return Get<hw::Text>("Cash")->text; }
    std::string Percent() { return Get<hw::Text>("Percent")->text; }
};

TEST_F(MainMenuTest, FirstStartGivesTwoHundredFiftyOnceAndLaterStartsKeepTheCash) {
    // Leaves things as a paused game would, with time stopped, sound paused and the pointer locked
    // and hidden. The menu has to undo each of these when it starts.
    hw::Time::SetTimeScale(0);
    hw::AudioListener::SetPause(true);
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    hw::Cursor::SetVisible(false);
    Open("Menu");
    EXPECT_EQ(CashShown(), "$250");
    EXPECT_EQ(hw::PlayerPrefs::GetInt("first"), 1);
    EXPECT_FLOAT_EQ(hw::Time::timeScale(), 1);
    EXPECT_FALSE(hw::AudioListener::pause());
    EXPECT_EQ(hw::Cursor::lockState(), hw::CursorLockMode::None);
    EXPECT_TRUE(hw::Cursor::visible());
    EXPECT_EQ(hw::Application::targetFrameRate(), 60);
    EXPECT_EQ(Manager(), MainMenuManager::Instance.Get());

    // Leaving the menu and coming back makes a new manager that reads the save afresh.
    hw::PlayerPrefs::SetInt("Cash", 40);
    Open("Next");
    Open("Menu");
    EXPECT_EQ(CashShown(), "$40");
    // An empty purse has to stay empty: a start that took zero cash for a first run would hand out
    // the 250 again.
    hw::PlayerPrefs::SetInt("Cash", 0);
    Open("Next");
    Open("Menu");
    EXPECT_EQ(CashShown(), "$0");
}

TEST_F(MainMenuTest, TheNameFieldStartsFromTheSavedNameAndIsSavedEveryFrame) {
    // Saved before the scene opens, because the field is filled from it when the menu starts.
    hw::PlayerPrefs::SetString("player", "Ada");
    Open("Menu");
    auto* field = Get<hw::InputField>("Name");
    EXPECT_EQ(field->text(), "Ada");
    // Changes nothing but the field's text; the single frame after it is enough for the menu to
    // save the name.
    field->Append(" Lovelace");
    Frames(1);
    EXPECT_EQ(hw::PlayerPrefs::GetString("player"), "Ada Lovelace");
}

TEST_F(MainMenuTest, FreeCoinsAddThreeHundredAPressAndStopAtTheTop) {
    Open("Menu");
    // Three presses on top of the first run's gift: 250 + 3 * 300 = 1150. The frame after them
    // lets the cash text catch up with the save.
    for (int i = 0; i < 3; ++i) Manager()->GetCoins();
    Frames(1);
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), 250 + 900);
    EXPECT_EQ(CashShown(), "$1150");

    // Only 100 below the largest int, so adding 300 would overflow; the sum stops at INT_MAX
    // instead.
    hw::PlayerPrefs::SetInt("Cash", INT_MAX - 100);
    Manager()->GetCoins();
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), INT_MAX);
}

TEST_F(MainMenuTest, LinksOpenByTheirSettingsNameOrAsWebAddressesAndNothingElse) {
    // The three entries cover a name with a web address, a name with no address and a name whose
    // address is of a kind that is refused.
    hw::GameSettings settings;
    settings.links.menu = {{"rate_us", "https://example.com/rate"}, {"more_games", ""},
                           {"bad", "file:///etc/passwd"}};
    hw::SettingsFile::SetCurrent(settings);
    Open("Menu");
    const struct {
        const char* argument;
        const char* opened;  // null: nothing may open
        const char* logged;
    } cases[] = {
        {"rate_us", "https://example.com/rate", nullptr},
        {"https://example.com/news", "https://example.com/news", nullptr},
        {"HTTP://EXAMPLE.COM/Up", "HTTP://EXAMPLE.COM/Up", nullptr},
        {"more_games", nullptr, "the menu link 'more_games' has no address in the settings file"},
        {"bad", nullptr, "Refused to open a link"},
        {"privacy", nullptr, "is neither a menu link of the settings file nor an http(s) address"},
        {"javascript:alert(1)", nullptr, "nothing opened"},
        {"", nullptr, "nothing opened"},
    };
    // Files that must not appear are collected and checked after the loop, because the opener is a
    // program of its own and could write late.
    std::vector<std::string> silent;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        // Each case has its own file, so a late write cannot pass for the result of another case.
        std::string file = RecordLinksTo("link" + std::to_string(n++));
        hw::LogCapture log;
        Manager()->OpenLink(c.argument);
        if (c.opened) {
            EXPECT_EQ(WaitForFile(file), c.opened);
        } else {
            silent.push_back(file);
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
    // The first case has already made this file, so the call comes down to its closing 20 ms
    // pause, which gives a stray opener time to write before the check.
    WaitForFile(dir.File("link0"));
    for (const std::string& file : silent) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

TEST_F(MainMenuTest, QuickStartShowsTheLoadingScreenAndLoadsGameplayFiveSecondsLater) {
    Open("Menu");
    Manager()->startGame();
    EXPECT_TRUE(Shown("QuickLoading"));
    // 4.9 s is just short of the delay and 5.1 s just past it, so the two checks hold the switch
    // to that gap.
    Seconds(4.9);
    EXPECT_EQ(Active(), "Menu");
    Seconds(0.2);
    EXPECT_EQ(Active(), "Gameplay");
}

TEST_F(MainMenuTest, TheBarCountsToOneHundredInOneHundredOneStepsThenShowsStart) {
    Open("Menu");
    Canvas()->Click_PlayGame();
    EXPECT_FALSE(Shown("Main"));
    EXPECT_TRUE(Shown("Loading"));
    // Recording begins after this second, and the list still has to start with "0%", so the count
    // cannot have gone past its first step by now.
    Seconds(1);

    std::vector<std::string> shown;
    float lastFill = -1;
    // A text is noted when it differs from the last one, so a step that lasts several frames
    // counts once. A step that never reached a frame would leave the list short of 101. The limit
    // of 400 ends the loop if the button never shows.
    for (int frame = 0; frame < 400 && !Shown("Start"); ++frame) {
        if (!Percent().empty() && (shown.empty() || shown.back() != Percent()))
            shown.push_back(Percent());
        // Read before the frame moves on, so after the loop it holds the fill from the last frame
        // before the button appeared.
        lastFill = Get<hw::Image>("Bar")->fillAmount();
        Frames(1);
    }
    ASSERT_EQ(shown.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)], std::to_string(i) + "%");
    EXPECT_NEAR(lastFill, 1.0f, 1e-4);
    EXPECT_TRUE(Shown("Start"));
    // The percent text goes away through its holder; the bar is outside that holder and stays.
    EXPECT_FALSE(Shown("Holder"));
    EXPECT_TRUE(Shown("Bar"));

    // Loaded by now, but held until start.
    ASSERT_TRUE(Canvas()->asyncLoad);
    // Progress rests at 0.9 while the switch is held back, and 30 more frames do not change the
    // scene. The switch follows Click_Start.
    EXPECT_FLOAT_EQ(Canvas()->asyncLoad->progress(), 0.9f);
    Frames(30);
    EXPECT_EQ(Active(), "Menu");
    Canvas()->Click_Start();
    Frames(1);
    EXPECT_EQ(Active(), "Next");
}

TEST_F(MainMenuTest, StartPressedWhileTheSceneIsStillLoadingSwitchesWhenItIsDone) {
    Open("Menu");
    Canvas()->Click_PlayGame();
    Canvas()->Click_Start();  // nothing loading yet: said and ignored
    Seconds(1);
    Frames(1);
    // The handle is copied because the switch takes the menu away, and Canvas() would then give
    // null.
    auto load = Canvas()->asyncLoad;
    ASSERT_TRUE(load);
    // The test means something only if the load is still under way, so it stops here if the scene
    // is already done.
    ASSERT_FALSE(load->isDone());
    Canvas()->Click_Start();
    EXPECT_EQ(Active(), "Menu");
    for (int frame = 0; frame < 60 && !load->isDone(); ++frame) Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(Active(), "Next");
}

TEST_F(MainMenuTest, AnUnknownSceneIsReportedAndTheBarStillEnds) {
    Open("Menu");
    // Changed after the menu has started, so the name must be read when play is pressed.
    Canvas()->SceneName_GamePlay = "Nowhere";
    hw::LogCapture log;
    Canvas()->Click_PlayGame();
    // Covers the wait and the whole count, which run to the end although no scene is being loaded.
    Seconds(3);
    EXPECT_TRUE(log.Contains("MainMenuCanvas: the scene 'Nowhere' cannot be loaded"));
    EXPECT_TRUE(Shown("Start"));
    Canvas()->Click_Start();
    Frames(2);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(MainMenuTest, SettingsPanelSwapsWithTheMainPanelAndExitQuits) {
    Open("Menu");
    Canvas()->Click_Settings();
    EXPECT_TRUE(Shown("Settings"));
    EXPECT_FALSE(Shown("Main"));
    Canvas()->Click_Close_Settings();
    EXPECT_FALSE(Shown("Settings"));
    EXPECT_TRUE(Shown("Main"));
    // Checked first, so the request seen below can come from Click_Exit alone.
    EXPECT_FALSE(hw::Application::IsQuitRequested());
    Canvas()->Click_Exit();
    EXPECT_TRUE(hw::Application::IsQuitRequested());
}

TEST_F(MainMenuTest, TheSkyTurnsSevenTenthsOfADegreeASecondOfGameTime) {
    auto sky = hw::Material::Create("Skybox/Procedural");
    // Half a degree short of a full turn, so the ten seconds cross it: 359.5 + 10 * 0.7 = 366.5,
    // which wraps to 6.5.
    sky->SetFloat("_Rotation", 359.5f);
    Open("Menu");
    // Put in place after Open, so the frames that start the menu do not turn it.
    hw::RenderSettings::SetSkybox(sky);
    Seconds(10);
    EXPECT_NEAR(sky->GetFloat("_Rotation"), std::fmod(359.5f + 7.0f, 360.0f), 0.05f);
    // The skybox is global and the menu fixture's TearDown does not clear it, so the test does.
    hw::RenderSettings::Reset();
}

}  // namespace
