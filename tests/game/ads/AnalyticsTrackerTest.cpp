// The analytics tracker: one for the whole run (a later scene's copy removes
// itself), the dependency check answered off the main thread and then the user
// id (the per-install id) and the sign-up property; every operation's event and
// parameters read back from the event file, and the cancel that records nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/analytics/Analytics.h"
#include "platform/app/PlatformTypes.h"
#include "platform/device/DataPaths.h"
#include "platform/device/SystemInfo.h"
#include "platform/settings/GameSettings.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

#include "game/GameTypes.h"
#include "game/ads/AnalyticsTracker.h"
#include "tests/game/RegisterOnce.h"

namespace {

class AnalyticsTrackerTest : public hwtest::WorldTest {
protected:
    hw::testing::TempDir dir;
    hw::LogCapture log;

    void SetUp() override {
        hwtest::RegisterAllTypesOnce();
        hw::DataPaths::SetDataDir(dir.Path());
        hw::SystemInfo::ResetDeviceIdentifierForTesting();
        hw::Analytics::ResetForTesting();
        hw::GameSettings s;
        s.analyticsFile = "events.jsonl";
        // Only the event file name differs from the defaults, and it must be in place before
        // Make() builds a tracker. TearDown puts plain defaults back.
        hw::SettingsFile::SetCurrent(s);
    }
    void TearDown() override {
        hw::DataPaths::SetDataDir("");
        hw::SystemInfo::ResetDeviceIdentifierForTesting();
        hw::SettingsFile::SetCurrent({});
        hw::Analytics::ResetForTesting();
    }

    AnalyticsTracker* Make(const char* name) {
        // No frame is stepped here, so a caller can still look at the tracker before its first
        // frame, as the user id test does with dependencyStatus.
        world.BeginConstruction();
        auto* tracker = world.CreateObject(name)->AddComponent<AnalyticsTracker>();
        world.EndConstruction();
        return tracker;
    }
    // A started tracker whose dependency check has answered.
    AnalyticsTracker* Started() {
        AnalyticsTracker* tracker = Make("Analytics");
        // The frame has to come before the wait: the tracker logs its init line in that frame, and
        // the status is settled only once the wait returns.
        Frames(1);
        tracker->WaitForDependencyCheck();
        return tracker;
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(hw::testing::ReadFile(dir.File("events.jsonl")));
        // A trailing newline gives no extra entry, but a blank or damaged line makes json::parse
        // throw, which fails the test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsTrackerTest, ASecondTrackerInALaterSceneRemovesItself) {
    AnalyticsTracker* first = Started();
    // The switch is only requested here; the three frames that follow give it time to run and give
    // the second tracker time to remove itself.
    world.RequestSceneSwitch("Later", [](hw::World& w) {
        w.CreateObject("Analytics2")->AddComponent<AnalyticsTracker>();
    });
    Frames(3);
    EXPECT_EQ(AnalyticsTracker::THIS.Get(), first);
    EXPECT_NE(hw::Find("Analytics"), nullptr) << "the first survives the load";
    EXPECT_EQ(hw::Find("Analytics2"), nullptr);
    // Counting the lines, instead of looking for one, shows that the copy left without starting an
    // init of its own.
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const hw::LogEntry& e) { return e.text.find("init ") != std::string::npos; }),
              1);
}

TEST_F(AnalyticsTrackerTest, TheCheckSetsUpThePerInstallUserIdAndTheSignUpProperty) {
    AnalyticsTracker* tracker = Make("Analytics");
    // No frame has run yet, so the status still has its starting value, while deviceID is already
    // filled in.
    EXPECT_EQ(tracker->dependencyStatus, DependencyStatus::UnavailableOther);
    const std::string id = hw::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(tracker->deviceID, id);
    EXPECT_EQ(id.size(), 32u);
    Frames(1);
    EXPECT_TRUE(log.Contains("==================== init Hearthwork Analytics"));
    tracker->WaitForDependencyCheck();
    EXPECT_EQ(tracker->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(log.Contains("Enable data collection"));
    EXPECT_TRUE(log.Contains("Set user property"));

    tracker->AnalyticLogin();
    auto lines = Lines();
    // The set-up wrote no line of its own: the id and the property travel on the login event,
    // which is the single line in the file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["user_id"], id);
    EXPECT_EQ(lines[0]["user_properties"], (nlohmann::json{{"sign_up_method", "Facebook"}}));
    EXPECT_TRUE(log.Contains("Logging a login event"));
}

TEST_F(AnalyticsTrackerTest, AFolderThatCannotBeWrittenFailsTheCheck) {
    // A plain file stands where a parent folder would be needed. No directory can be made beneath
    // it, so the check fails even for a user whom file permissions would not stop.
    hw::testing::WriteFile(dir.File("blocker"), "x");
    hw::DataPaths::SetDataDir(dir.File("blocker") + "/data");
    AnalyticsTracker* tracker = Make("Analytics");
    Frames(1);
    tracker->WaitForDependencyCheck();
    EXPECT_EQ(tracker->dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error,
                             "Could not resolve all Hearthwork Analytics dependencies: UnavailableMissing"));
    EXPECT_FALSE(log.Contains("Enable data collection"));
    tracker->AnalyticLogin();  // handed on all the same; the layer reports it cannot write
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error, "Analytics: cannot write events"));
}

TEST_F(AnalyticsTrackerTest, EveryOperationRecordsItsEventAndParameters) {
    AnalyticsTracker* t = Started();
    const std::string id = t->deviceID;
    // Each row runs against the same tracker in order, so row i must become line i of the file.
    // The integer checks at the end use indexes 2 and 4 for the level and price rows, so a row
    // inserted above those shifts them.
    struct Case {
        std::function<void()> call;
        const char* event;
        nlohmann::json params;
    } cases[] = {
        {[&] { t->AnalyticLogin(); }, "login", nlohmann::json::object()},
        {[&] { t->AnalyticsByName("Scene_MainMenu"); }, "Scene_MainMenu", nlohmann::json::object()},
        {[&] { t->AnalyticLevelup(4); }, "level_up", {{"level", 4}, {"character", id}}},
        {[&] { t->AnalyticClickBuyIAP("pack_1"); }, "click_to_iap", {{"item_id", "pack_1"}}},
        {[&] { t->AnalyticBuyItem("Chair", 120); }, "buy_item_by_coins", {{"item_name", "Chair"}, {"price", 120}}},
        {[&] { t->AnalyticWatchVidReward("coins"); }, "watch_video_reward", {{"item_name", "coins"}}},
        {[&] { t->AnalyticWatchVidContinueGame("3"); }, "watch_vid_continue_game", {{"level_id", "3"}}},
        {[&] { t->AnalyticBuyContinueGame("3"); }, "buy_continue_game", {{"level_id", "3"}}},
        {[&] { t->AnalyticLevelPassed("5"); }, "level_passed", {{"level_id", "5"}}},
        {[&] { t->AnalyticLevelFailed("6"); }, "level_failed", {{"level_id", "6"}}},
        {[&] { t->AnalyticCompletedMission("m2"); }, "completed_mission", {{"mission_id", "m2"}}},
        {[&] { t->AnalyticCompletedAchievements("a1"); }, "completed_achievements", {{"achie_id", "a1"}}},
        {[&] { t->AnalyticRewardDaily("7"); }, "reward_daily", {{"day", "7"}}},
        {[&] { t->AnalyticOpenTreasure("gold"); }, "open_treasure", {{"treasue_", "gold"}}},
        {[&] { t->AnalyticCompletedTutorial(); }, "completed_tutorial", nlohmann::json::object()},
        {[&] { t->AnalyticRateUsFromGameLose(); }, "rate_us_from_game_lose", nlohmann::json::object()},
        {[&] { t->AnalyticsManual("manual event"); }, "manual event", nlohmann::json::object()},
    };
    for (const Case& c : cases) {
        t->AnalyticCancelBuyIAP("pack_1");  // between every pair: never a line of its own
        c.call();
    }
    auto lines = Lines();
    // The 17 rows, each with a cancel before it, make 34 calls but may leave only 17 lines. This
    // is an ASSERT because the loop below uses the line index on cases, and extra lines would run
    // past the array.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], cases[i].event);
        EXPECT_EQ(lines[i]["params"], cases[i].params) << cases[i].event;
    }
    // The json comparison above treats 4 and 4.0 as equal, so the stored type needs a check of its
    // own.
    EXPECT_TRUE(lines[2]["params"]["level"].is_number_integer());
    EXPECT_TRUE(lines[4]["params"]["price"].is_number_integer());
    EXPECT_TRUE(log.Contains("Logging a scene name , item name , any string name"));
    EXPECT_TRUE(log.Contains("4"));
}

}  // namespace
