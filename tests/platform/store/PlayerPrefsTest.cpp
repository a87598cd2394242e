/*
 * Checks the static PlayerPrefs front against a real PrefsStore on disk and with none. Use points
 * it at a store the test still owns; null sends reads and writes to memory, where Save returns
 * false. Because the store pointer and the before-save writer are shared by the whole process,
 * both must be cleared after each test.
 */
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The batch test's writer captures a local by reference, so it must not be left in place
        // for a later test.
        PlayerPrefs::SetBeforeSave({});
        PlayerPrefs::Use(nullptr);
    }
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
        // Detach before the scope ends and destroys the store; fov then no longer shows, since
        // memory holds none of the store's values.
        PlayerPrefs::Use(nullptr);
        EXPECT_FALSE(PlayerPrefs::HasKey("fov"));
    }
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("fov"), 95);
}

// A change written by several savers is one save: nothing reaches the disk until the
// outermost batch ends, and what the before-save writer adds goes in with it.
TEST_F(PlayerPrefsTest, ABatchMakesItsSavesOneWithTheBeforeSaveWritersState) {
    testing::TempDir dir;
    auto store = PrefsStore::Open(dir.File("prefs.db"));
    PlayerPrefs::Use(store.get());
    int asked = 0;
    PlayerPrefs::SetBeforeSave([&] {
        ++asked;
        PlayerPrefs::SetInt("bag gone", 1);
    });
    {
        PlayerPrefs::Batch purchase;
        PlayerPrefs::SetInt("money", 5);
        // Inside a batch Save returns true but only notes the request; the write waits for the
        // outer end.
        EXPECT_TRUE(PlayerPrefs::Save());
        {
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetInt("piece", 1);
            PlayerPrefs::Save();
        }
        EXPECT_TRUE(store->HasPendingChanges()) << "saved before the outer batch ended";
        EXPECT_EQ(asked, 0);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(store->HasPendingChanges());
    {
        PlayerPrefs::Batch nothing;  // no save asked for: none made
    }
    EXPECT_EQ(asked, 1);
    PlayerPrefs::Use(nullptr);
    store.reset();
    auto reopened = PrefsStore::Open(dir.File("prefs.db"));
    // Keys come sorted, not in the order set, and bag gone proves the writer ran before the single
    // write.
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"bag gone", "money", "piece"}));
}

}  // namespace
}  // namespace hw
