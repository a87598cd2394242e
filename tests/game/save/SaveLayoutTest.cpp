// The profile as a whole: a profile in the layout the game wrote before layouts had a number
// is brought up to date with nothing of it lost, one from a newer version is left exactly as
// it was (and the game plays it with saving off), and a new game keeps only the settings
// and what belongs to no renovation. The last two play the game binary on the shipped house.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsStore.h"
#include "tests/helpers/TempDir.h"

#include "game/core/SaveKeys.h"
#include "game/save/SaveLayout.h"

namespace {

namespace keys = game::SaveKeys;
using Value = std::variant<int, float, std::string>;
using Profile = std::map<std::string, Value>;

// What the game wrote before layouts had a number, after a few tasks, a plant placed and
// the settings chosen; the chain's keys are leftovers of its last run.
const Profile kFirstLayoutKept = {
    {"Money", 1175},           {"Experience", 4},         {"ProfileName", std::string("Ada")},
    {"Cash", 80},              {"first", 1},              {"player", std::string("Ada")},
    {"PrivacyPolicy", 1},      {"MouseSensivity", 1.55f}, {"Music", 0},
    {"Difficulty", 2},         {"Day", 2},                {"Meet_Before_Seller", 1},
    {"SeenFlyOver", 1},        {"Potted Plant", 1},       {"Potted Plant_Count", 0},
    {"Potted Plant0_PosX", 7.0f}, {"Potted Plant0_PosY", 0.0f}, {"Potted Plant0_PosZ", 4.415331f},
    {"Potted Plant0_RotX", 0.0f}, {"Potted Plant0_RotY", 90.0f}, {"Potted Plant0_RotZ", 0.0f},
    {"Potted Plant0_ScaleX", 1.0f}, {"Potted Plant0_ScaleY", 1.0f}, {"Potted Plant0_ScaleZ", 1.0f},
    {"Potted Plant0_Health", 4},
};
const Profile kFirstLayoutChain = {
    {"Task1", 1}, {"TaskAssigned1", 1}, {"TaskAssigned2", 1}, {"Task_Amount4", 1}, {"Task_Amount12", 2}};

void Write(hw::PrefsStore& store, const Profile& profile) {
    for (const auto& [key, value] : profile) {
        if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(value));
    }
}

Profile Read(const hw::PrefsStore& store) {
    Profile out;
    for (const std::string& key : store.Keys()) {
        if (store.GetInt(key, 1) == store.GetInt(key, 2)) out[key] = store.GetInt(key);
        else if (store.GetFloat(key, 1) == store.GetFloat(key, 2)) out[key] = store.GetFloat(key);
        else out[key] = store.GetString(key);
    }
    return out;
}

Profile Merged(Profile a, const Profile& b) {
    a.insert(b.begin(), b.end());
    return a;
}

class SaveLayoutTest : public ::testing::Test {
protected:
    hw::testing::TempDir dir;
    std::string path = dir.File("prefs.sqlite");

    void TearDown() override { hw::PlayerPrefs::Use(nullptr); }

    // The game binary on the shipped house with this folder's saves; its exit status.
    int Play(const std::string& scenario) {
        hw::testing::WriteFile(dir.File("scenario.txt"), scenario);
        const std::string command = std::string(HW_TEST_GAME_BINARY) + " --headless --assets " +
                                    HW_TEST_ASSET_DIR + " --save-dir " + dir.Path() +
                                    " --scene scenes/Gameplay.json --scenario " + dir.File("scenario.txt") +
                                    " > " + dir.File("out.txt") + " 2>&1";
        const int status = std::system(command.c_str());
        output = hw::testing::ReadFile(dir.File("out.txt"));
        return status;
    }
    std::string output;
};

TEST_F(SaveLayoutTest, AFirstLayoutProfileKeepsEverythingButTheStaleChainInOneSave) {
    {
        auto store = hw::PrefsStore::Open(path);
        Write(*store, Merged(kFirstLayoutKept, kFirstLayoutChain));
        store->Save();
        hw::PlayerPrefs::Use(store.get());
        EXPECT_TRUE(game::SaveLayout::Open());
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_TRUE(game::SaveLayout::Open()) << "a second start finds it up to date";
        hw::PlayerPrefs::Use(nullptr);
    }
    auto reopened = hw::PrefsStore::Open(path);
    EXPECT_EQ(Read(*reopened), Merged(kFirstLayoutKept, {{keys::SaveLayout, keys::CurrentSaveLayout}}));
}

TEST_F(SaveLayoutTest, AFirstStartGetsTheLayoutNumberAndUnreadableNumbersAreRefusedUntouched) {
    auto store = hw::PrefsStore::OpenInMemory();
    hw::PlayerPrefs::Use(store.get());
    EXPECT_TRUE(game::SaveLayout::Open());
    EXPECT_EQ(Read(*store), (Profile{{keys::SaveLayout, keys::CurrentSaveLayout}}));
    EXPECT_TRUE(game::SaveLayout::RefusedBecause().empty());

    const Value refused[] = {keys::CurrentSaveLayout + 1, -1, std::string("two")};
    for (const Value& layout : refused) {
        auto newer = hw::PrefsStore::OpenInMemory();
        Write(*newer, {{keys::SaveLayout, layout}, {"Money", 5}, {"Task_Amount4", 3}});
        const Profile before = Read(*newer);
        hw::PlayerPrefs::Use(newer.get());
        EXPECT_FALSE(game::SaveLayout::Open());
        EXPECT_EQ(Read(*newer), before);
        EXPECT_FALSE(game::SaveLayout::RefusedBecause().empty());
    }
    EXPECT_NE(game::SaveLayout::RefusedBecause().find("left as it is"), std::string::npos);
}

TEST_F(SaveLayoutTest, ANewGameKeepsTheSettingsNameCashAndChaseAndClearsTheRenovation) {
    auto store = hw::PrefsStore::Open(path);
    const Profile kept = {{"MouseSensivity", 1.55f}, {"Music", 0},          {"Difficulty", 2},
                          {"player", std::string("Ada")}, {"Cash", 80},      {"first", 1},
                          {"CurrentQuestIndex", 2},  {"BrokenObjects", 3},  {"SeenOpening", 1},
                          {keys::SaveLayout, keys::CurrentSaveLayout}};
    const Profile renovation = {{"Money", 1175},
                                {"Experience", 4},
                                {"Day", 2},
                                {"Task4", 1},
                                {"TaskEarly5", 1},
                                {keys::KeysHeld, std::string("1")},
                                {keys::HouseObject("Doors/Door_Garage", keys::Open), 1},
                                {keys::Delivery(0, keys::Template), std::string("templates/x.json")},
                                {"Potted Plant0_PosX", 7.0f}};
    Write(*store, Merged(kept, renovation));
    store->Save();
    hw::PlayerPrefs::Use(store.get());
    EXPECT_TRUE(game::SaveLayout::HasRenovation());
    EXPECT_EQ(game::SaveLayout::TasksDone(), 1);
    game::SaveLayout::NewGame();
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_FALSE(game::SaveLayout::HasRenovation());
    hw::PlayerPrefs::Use(nullptr);
    store.reset();
    EXPECT_EQ(Read(*hw::PrefsStore::Open(path)), kept);
}

// The shipped house on a profile of the first layout: the plant stands where it was, money,
// cash and the day show as saved, and the chain starts at the note, not at the stale count.
TEST_F(SaveLayoutTest, TheHouseOpensAFirstLayoutProfileWithNothingLost) {
    {
        auto store = hw::PrefsStore::Open(path);
        Write(*store, Merged(kFirstLayoutKept, kFirstLayoutChain));
    }
    ASSERT_EQ(Play("frames 3\n"
                   "expect Placed/PottedPlant(Clone) Transform position == [7, 0, 4.415331]\n"
                   "expect Placed/PottedPlant(Clone) PhysicalEquipmentDetails Health == 4\n"
                   "expect Hud/Panel_GameUI/MoneyBox/Text_Money Text text == \"1175\"\n"
                   "expect Hud/Panel_GameUI/CashBox/Text_Cash Text text == \"80\"\n"
                   "expect Hud/Panel_GameUI/ClockBox/Text_Day Text text == \"DAY 2\"\n"
                   "wait 6.5\n"
                   "expect Hud/Objectives/Panel_Task/TaskRow1 SceneObject activeSelf == true\n"
                   "expect Hud/Objectives/Panel_Task Transform childCount == 1\n"),
              0)
        << output;
    const Profile after = Read(*hw::PrefsStore::Open(path));
    for (const auto& [key, value] : kFirstLayoutKept) EXPECT_EQ(after.at(key), value) << key;
    EXPECT_EQ(after.count("Task_Amount4"), 0u);
    EXPECT_EQ(after.at(keys::SaveLayout), Value(keys::CurrentSaveLayout));
    EXPECT_EQ(after.at("TaskAssigned1"), Value(1));
}

// A newer version's profile is refused with a clear line, played from memory (a fresh house,
// nothing of the newer profile read) and found as it was afterwards, key for key (the store
// itself stamps the file it opens, which is not the profile's content).
TEST_F(SaveLayoutTest, TheHouseRefusesANewerProfileAndLeavesItAsItWas) {
    const Profile newer = {{keys::SaveLayout, keys::CurrentSaveLayout + 1},
                           {"Money", 5},
                           {keys::HouseObject("Items/Key_Front", keys::Gone), 1},
                           {"SomethingNew", std::string("kept")}};
    {
        auto store = hw::PrefsStore::Open(path);
        Write(*store, newer);
    }
    ASSERT_EQ(Play("wait 7\n"
                   "expect Hud/Panel_GameUI/MoneyBox/Text_Money Text text == \"1000\"\n"
                   "expect Items/Key_Front SceneObject activeSelf == true\n"
                   "expect-pref TaskAssigned1 == 1\n"),
              0)
        << output;
    EXPECT_NE(output.find("This save was made by a newer version of Hearthwork (save layout 3"), std::string::npos)
        << output;
    EXPECT_EQ(Read(*hw::PrefsStore::Open(path)), newer);
}

}  // namespace
