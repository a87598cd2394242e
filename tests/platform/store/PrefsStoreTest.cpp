#include "platform/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/store/PrefValue.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

using namespace std::string_literals;

struct Written {
    std::string key;
    PrefValue value;
};

void Write(PrefsStore& store, const Written& w) {
    if (const int* i = std::get_if<int>(&w.value))
        store.SetInt(w.key, *i);
    else if (const float* f = std::get_if<float>(&w.value))
        store.SetFloat(w.key, *f);
    else
        store.SetString(w.key, std::get<std::string>(w.value));
}

// The value comes back bit for bit through its own getter; every other getter
// gives the caller's default.
void ExpectReadsBack(const PrefsStore& store, const Written& w) {
    SCOPED_TRACE("key of " + std::to_string(w.key.size()) + " bytes: " + w.key.substr(0, 40));
    ASSERT_TRUE(store.HasKey(w.key));
    const int intDefault = -12345;
    const float floatDefault = 6.5f;
    const std::string stringDefault = "<default>";
    const int* i = std::get_if<int>(&w.value);
    const float* f = std::get_if<float>(&w.value);
    const std::string* s = std::get_if<std::string>(&w.value);
    EXPECT_EQ(store.GetInt(w.key, intDefault), i ? *i : intDefault);
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(w.key, floatDefault)),
              std::bit_cast<uint32_t>(f ? *f : floatDefault));
    EXPECT_EQ(store.GetString(w.key, stringDefault), s ? *s : stringDefault);
}

std::vector<Written> AssortedValues() {
    return {
        {"zero", 0},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"minus.one", -1},
        {"tenth", 0.1f},
        {"negative.zero", -0.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus.infinity", -std::numeric_limits<float>::infinity()},
        {"empty.string", ""s},
        {"text", "Hearthwork"s},
        {"nul.inside", "a\0b"s},
        {"unicode", "fire \xF0\x9F\x94\xA5 \xD0\xBE\xD0\xB3\xD0\xBE\xD0\xBD\xD1\x8C"s},
        {"big.string", std::string(200000, 'x')},
        {"not.utf8", "\xff\xfe\x80"s},
    };
}

// Keys that would break a store that builds SQL text out of them.
std::vector<Written> HostileKeys() {
    return {
        {std::string(10000, 'k'), 1},
        {"it's", 2},
        {"\"double\"", 3},
        {"'); DROP TABLE prefs;--", 4.5f},
        {"x' OR '1'='1", "or"s},
        {"%_*?[]", 6},
        {"line\nbreak\r\ttab", 7},
        {"nul\0key"s, "after nul"s},
        {"nul", "before nul"s},
        {"", "empty key"s},
        {"?1", "placeholder"s},
        {"value is SQL", "'); DELETE FROM prefs; --"s},
    };
}

class PrefsStoreOnDisk : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::string path = dir.File("settings/prefs.db");
};

TEST_F(PrefsStoreOnDisk, ValuesReadBackAsTheirOwnKindBeforeAndAfterReopening) {
    std::vector<Written> all = AssortedValues();
    for (const Written& w : HostileKeys()) all.push_back(w);
    {
        auto store = PrefsStore::Open(path);
        ASSERT_TRUE(store->SavingEnabled());
        for (const Written& w : all) Write(*store, w);
        for (const Written& w : all) ExpectReadsBack(*store, w);
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingChanges());
    }
    auto reopened = PrefsStore::Open(path);
    for (const Written& w : all) ExpectReadsBack(*reopened, w);
    EXPECT_FALSE(reopened->HasKey("never written"));
    EXPECT_EQ(reopened->GetString("never written", "fallback"), "fallback");
}

TEST_F(PrefsStoreOnDisk, LaterWritesReplaceEarlierOnesWhateverTheirKind) {
    {
        auto store = PrefsStore::Open(path);
        store->SetInt("volume", 3);
        store->SetString("name", "Ash");
        ASSERT_TRUE(store->Save());
        store->SetFloat("volume", 0.75f);
        store->SetInt("name", 9);
        ExpectReadsBack(*store, {"volume", 0.75f});
        ExpectReadsBack(*store, {"name", 9});
        ASSERT_TRUE(store->Save());
    }
    auto reopened = PrefsStore::Open(path);
    ExpectReadsBack(*reopened, {"volume", 0.75f});
    ExpectReadsBack(*reopened, {"name", 9});
}

TEST_F(PrefsStoreOnDisk, DeletesTakeEffectAtOnceAndLastAfterSave) {
    {
        auto store = PrefsStore::Open(path);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());

        store->DeleteKey("a");
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", -1), -1);
        EXPECT_TRUE(store->HasPendingChanges());
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = PrefsStore::Open(path);
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        store->SetInt("d", 4);  // written after the wipe, so it must survive it
        ASSERT_TRUE(store->Save());
    }
    auto reopened = PrefsStore::Open(path);
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_FALSE(reopened->HasKey("c"));
    EXPECT_EQ(reopened->GetInt("d"), 4);
}

TEST_F(PrefsStoreOnDisk, DroppingTheStoreSavesWhatIsPending) {
    PrefsStore::Open(path)->SetString("last", "words");
    EXPECT_EQ(PrefsStore::Open(path)->GetString("last"), "words");
}

TEST_F(PrefsStoreOnDisk, FailedSaveKeepsChangesForTheNextSave) {
    auto store = PrefsStore::Open(path);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());

    // Another process holding the write lock makes the commit fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("kept", 2);
    store->DeleteAll();
    store->SetInt("retried", 3);
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
    }
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(store->SavingEnabled());
    EXPECT_EQ(store->GetInt("retried"), 3);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    store.reset();

    auto reopened = PrefsStore::Open(path);
    EXPECT_FALSE(reopened->HasKey("kept"));
    EXPECT_EQ(reopened->GetInt("retried"), 3);
}

TEST(PrefsStore, NaNIsRefusedAndTheOldValueKept) {
    auto store = PrefsStore::OpenInMemory();
    store->SetFloat("gamma", 2.2f);
    LogCapture log;
    store->SetFloat("gamma", std::nanf(""));
    EXPECT_EQ(store->GetFloat("gamma"), 2.2f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gamma"));
}

TEST(PrefsStore, InMemoryStoreWorksButNeverSaves) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("fov", 90);
    EXPECT_EQ(store->GetInt("fov"), 90);
    EXPECT_FALSE(store->SavingEnabled());
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->Path(), "");
}

}  // namespace
}  // namespace hw
