/*
 * Checks the static calls against the one store in use for the whole process: with nullptr in use
 * values live in memory and Save() fails, and with a store in use the calls land in it.
 */
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Use() outlasts a test, so it is reset here, even after a failure, before the next test runs.
    void TearDown() override { PlayerPrefs::Use(nullptr); }
};

TEST_F(PlayerPrefsTest, WithoutAStoreItPlaysFromMemoryAndSaysSavingIsOff) {
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetString("difficulty", "hard");
    EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "hard");
    EXPECT_FALSE(PlayerPrefs::SavingEnabled());
    EXPECT_FALSE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, ForwardsToTheStoreInUseUntilItIsTakenAway) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PrefsStore::Open(path);
        PlayerPrefs::Use(store.get());
        EXPECT_EQ(&PlayerPrefs::Current(), store.get());
        PlayerPrefs::SetInt("fov", 95);
        PlayerPrefs::SetFloat("volume", 0.5f);
        PlayerPrefs::DeleteKey("volume");
        EXPECT_EQ(store->GetInt("fov"), 95);
        EXPECT_FALSE(store->HasKey("volume"));
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_FALSE(store->HasPendingChanges());
        // Use() was given a plain pointer, so it is cleared before the store dies with this block.
        PlayerPrefs::Use(nullptr);
        EXPECT_FALSE(PlayerPrefs::HasKey("fov"));
    }
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("fov"), 95);
}

}  // namespace
}  // namespace hw
