/*
 * Tests a store of int, float and string settings kept in an SQLite file. The usual path is to set
 * values through one store, save, let that store go, and read back through a second one opened on
 * the same path, so that the answers come from the file and not from memory. Some tests open the
 * database directly through SQLite to put it in a state the store's own setters would not produce.
 * Others make saving fail, with a file size limit, or contend for the file with a second store or
 * a forked process.
 */
#include "platform/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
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

// One setting to write and to expect back. The kind held by the value picks the setter in Write
// and the one getter in ExpectReadsBack that may return it.
struct Written {
    std::string key;
    PrefValue value;
};

void Write(PrefsStore& store, const Written& w) {
    // get_if gives null unless the value holds exactly that kind. The last branch takes whatever
    // is left as a string, and std::get would throw if PrefValue held anything else, so a new kind
    // needs its own branch here.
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
    // The key is cut to 40 bytes because one of the test keys is 10000 bytes long. The byte count
    // still tells apart keys that print alike, such as those with a nul inside.
    SCOPED_TRACE("key of " + std::to_string(w.key.size()) + " bytes: " + w.key.substr(0, 40));
    // A failed assertion here leaves only this helper; the calling loop goes on to the next value.
    ASSERT_TRUE(store.HasKey(w.key));
    // None of the values written by these tests equals one of these defaults, so a default that
    // comes back cannot be mistaken for a stored value.
    const int intDefault = -12345;
    const float floatDefault = 6.5f;
    const std::string stringDefault = "<default>";
    const int* i = std::get_if<int>(&w.value);
    const float* f = std::get_if<float>(&w.value);
    const std::string* s = std::get_if<std::string>(&w.value);
    // A null pointer means the value is of another kind, and then the getter must give the default
    // instead of converting. For a stored 0.1f, GetInt has to return -12345 and not 0.
    EXPECT_EQ(store.GetInt(w.key, intDefault), i ? *i : intDefault);
    // Compared as bits because == is too lenient: -0.0f equals 0.0f, yet their bits are 0x80000000
    // and 0, so a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(w.key, floatDefault)),
              std::bit_cast<uint32_t>(f ? *f : floatDefault));
    EXPECT_EQ(store.GetString(w.key, stringDefault), s ? *s : stringDefault);
}

// Values at the edges of each kind. The s suffix matters for "a\0b": it makes a string of 3 bytes,
// where a plain literal would end at the nul and leave only "a".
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
    // "nul\0key" is 7 bytes long and "nul" is 3. A store that passed its keys on as C strings
    // would take them for the same key, and the later write would replace the earlier one.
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

// GoogleTest builds a new fixture for each test, so each one starts with its own directory and
// database path.
class PrefsStoreOnDisk : public ::testing::Test {
protected:
    // Must stay above path: members are initialised in the order they are declared, and path is
    // made by calling dir.
    testing::TempDir dir;
    std::string path = dir.File("settings/prefs.db");
};

TEST_F(PrefsStoreOnDisk, ValuesReadBackAsTheirOwnKindBeforeAndAfterReopening) {
    std::vector<Written> all = AssortedValues();
    // No key appears in both lists. A repeated key would be overwritten by its later entry, and
    // the read-back of the earlier one would fail.
    for (const Written& w : HostileKeys()) all.push_back(w);
    {
        auto store = PrefsStore::Open(path);
        ASSERT_TRUE(store->SavingEnabled());
        for (const Written& w : all) Write(*store, w);
        // Read once before saving, when the store can only answer from its unsaved changes, and
        // again below from the file.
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
        // Saved with the first kinds, so that the file already holds both keys and the second save
        // has to replace what is there.
        ASSERT_TRUE(store->Save());
        store->SetFloat("volume", 0.75f);
        store->SetInt("name", 9);
        // ExpectReadsBack also asks for the other kinds, so it would notice if the old int 3 could
        // still be read beside the new float.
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

        // The key is in the file by now, so the store has to hide a saved value before the
        // deletion itself is saved.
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

// Reads the page size through a connection of its own. Each step runs only if the one before it
// worked, and the result stays -1 if one of them fails.
int PageSize(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int size = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        size = sqlite3_column_int(stmt, 0);
    // The statement goes first, because SQLite refuses to close a connection that still has an
    // unfinished statement. Both calls accept null, so they also suit a failed open or prepare.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return size;
}

// A store written with another page size (as every one was before) is rebuilt on
// opening, and keeps everything it held.
TEST_F(PrefsStoreOnDisk, AStoreWithOtherPagesIsRebuiltWithEveryValue) {
    const std::vector<Written> values = AssortedValues();
    {
        auto store = PrefsStore::Open(path);
        for (const Written& w : values) Write(*store, w);
        ASSERT_TRUE(store->Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite does not change the page size of a database in WAL mode. The journal is therefore
    // switched to DELETE first, VACUUM rewrites the file with the new size, and WAL is turned on
    // again at the end.
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = DELETE; PRAGMA page_size = 4096; VACUUM;"
                           "PRAGMA journal_mode = WAL",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Makes sure the preparation worked; otherwise the store below would have nothing to rebuild.
    ASSERT_EQ(PageSize(path), 4096);

    {
        auto store = PrefsStore::Open(path);
        ASSERT_TRUE(store->SavingEnabled());
        for (const Written& w : values) ExpectReadsBack(*store, w);
        store->SetInt("after", 1);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_NE(PageSize(path), 4096);
    auto reopened = PrefsStore::Open(path);
    for (const Written& w : values) ExpectReadsBack(*reopened, w);
    EXPECT_EQ(reopened->GetInt("after"), 1);
}

// A float with a range reads as its default when the file holds anything else,
// a double far past the float range included; each key says so once.
TEST_F(PrefsStoreOnDisk, AFloatOutsideItsRangeReadsAsItsDefaultWithOneWarning) {
    {
        auto store = PrefsStore::Open(path);
        store->SetFloat("inf", std::numeric_limits<float>::infinity());
        store->SetFloat("-inf", -std::numeric_limits<float>::infinity());
        store->SetFloat("high", 3.5f);
        store->SetFloat("good", 2.5f);
        store->SetFloat("huge", 1);
        ASSERT_TRUE(store->Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SetFloat takes a float, whose largest value is about 3.4e38, so 1e300 can only get into the
    // file through SQL. The key was saved with an ordinary 1 so that there is a row to update.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 1e300 WHERE key = 'huge'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = PrefsStore::Open(path);
    // Captured only from here on, so that messages from opening the store are not counted.
    LogCapture log;
    for (int round = 0; round < 3; ++round) {
        // The arguments after the key are the default 1 and the range 0.1 to 3, so 3.5 falls
        // outside and 2.5 inside. A missing key gives the default too, but without a warning.
        for (const char* key : {"inf", "-inf", "high", "huge", "absent"})
            EXPECT_EQ(store->GetFloat(key, 1, 0.1f, 3), 1) << key;
        EXPECT_EQ(store->GetFloat("good", 1, 0.1f, 3), 2.5f);
    }
    // The four bad keys are read three times each, so a warning on every read would make 12.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u) << "one warning for each key out of its range";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'huge'"));
    // Asked for without a range, the same key gives the stored double as a float, which becomes
    // infinity.
    EXPECT_TRUE(std::isinf(store->GetFloat("huge")));
}

TEST_F(PrefsStoreOnDisk, DroppingTheStoreSavesWhatIsPending) {
    // The returned pointer is a temporary that is gone at the semicolon, so the pending write must
    // reach the file before the next line opens it.
    PrefsStore::Open(path)->SetString("last", "words");
    EXPECT_EQ(PrefsStore::Open(path)->GetString("last"), "words");
}

// A disk with no room left: no file of this process may grow past its size now.
class DiskFull {
public:
    explicit DiskFull(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit full = old_;
        // Only the soft limit is lowered. A process without privileges may raise it again up to
        // the hard limit, which the destructor relies on.
        full.rlim_cur = bytes;
        // Past the limit a write fails with EFBIG, rather than the signal ending the process.
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFull() {
        // The limit is lifted before the old signal handling returns, so that no write in between
        // can end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }
    // A copy would restore the old limit when it died, while the original was still meant to be in
    // force.
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit old_{};
    sighandler_t oldSignal_ = SIG_DFL;
};

TEST_F(PrefsStoreOnDisk, FailedSaveKeepsChangesForTheNextSave) {
    auto store = PrefsStore::Open(path);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());

    store->SetInt("kept", 2);
    // If the failed save lost this deletion, "kept" would come back from the file as 1 after
    // reopening.
    store->DeleteAll();
    store->SetInt("retried", 3);
    // Larger than the log the store has written so far, so saving it must grow a file.
    const std::string large(300000, 'L');
    store->SetString("large", large);
    {
        // The limit holds for each file by itself, so the sum of both sizes leaves what is already
        // written within bounds while the large string does not fit. The "-wal" file exists here
        // because the store is still open after its first save.
        DiskFull full(std::filesystem::file_size(path) + std::filesystem::file_size(path + "-wal"));
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
    }
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(store->SavingEnabled());
    EXPECT_EQ(store->GetInt("retried"), 3);

    // DiskFull ended with the block above, so the same pending changes are saved with no new calls
    // to the setters.
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    store.reset();

    auto reopened = PrefsStore::Open(path);
    EXPECT_FALSE(reopened->HasKey("kept"));
    EXPECT_EQ(reopened->GetInt("retried"), 3);
    EXPECT_EQ(reopened->GetString("large"), large);
}

TEST_F(PrefsStoreOnDisk, StoresOnOneFileInOneProcessSeeWhatEachOtherSaved) {
    auto first = PrefsStore::Open(path);
    first->SetInt("Money", 10);
    ASSERT_TRUE(first->Save());
    first->SetInt("Money", 20);  // not saved: a second store reads the file, not this one

    auto second = PrefsStore::Open(path);
    ASSERT_TRUE(second->SavingEnabled());
    EXPECT_EQ(second->GetInt("Money"), 10);
    second->SetString("ProfileName", "two");
    ASSERT_TRUE(second->Save());
    second.reset();

    EXPECT_FALSE(first->HasKey("ProfileName")) << "a store keeps what it loaded";
    // The first store never loaded ProfileName. A save that replaced the whole table with its own
    // contents would lose it; writing only the pending change turns Money from 10 into 20 and
    // leaves the rest.
    ASSERT_TRUE(first->Save());
    first.reset();
    auto reopened = PrefsStore::Open(path);
    EXPECT_EQ(reopened->GetInt("Money"), 20);
    EXPECT_EQ(reopened->GetString("ProfileName"), "two");
}

// A second copy of the game on the same save shows what is saved, plays with
// saving off and says so, and neither damages nor moves the file the first one
// is using.
TEST_F(PrefsStoreOnDisk, AnotherProcessReadsButCannotWriteWhileAStoreHasTheFile) {
    auto store = PrefsStore::Open(path);
    store->SetInt("Money", 2120);
    ASSERT_TRUE(store->Save());
    store->SetInt("Money", 2130);  // a second commit, in the log the first one keeps
    ASSERT_TRUE(store->Save());

    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Assertions made in the child would not reach the parent's results, so it reports through its
    // exit code: 2 for a wrong value, 3 for a missing message, 1 if it could save and 0 if all
    // went well. _exit also skips destructors, so the child does not tear down its copies of the
    // parent's store and temporary directory.
    if (child == 0) {
        Debug::SetConsoleLevel(LogLevel::Error);
        LogCapture log;
        auto other = PrefsStore::Open(path);
        // 2120 here would mean that the child saw the first commit but not the second.
        if (other->GetInt("Money") != 2130) _exit(2);
        if (!log.Contains(LogLevel::Error, "another program")) _exit(3);
        other->SetInt("Money", 99);
        // Save is tried only when the store already says that saving is off, and it must then fail
        // as well. The 99 set just above gives it something to write.
        _exit(other->SavingEnabled() || other->Save() ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal ended the child, so a crash is not taken for an exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the other process did not read what was saved";
    EXPECT_NE(WEXITSTATUS(status), 3) << "the other process did not say why saving is off";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process could save";

    // The first store must still be able to save after the other process has come and gone, and
    // the final read must show 11 and not the child's 99.
    store->SetInt("Money", 11);
    ASSERT_TRUE(store->Save());
    store.reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("settings")))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << entry.path();
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("Money"), 11);
}

TEST(PrefsStore, NaNIsRefusedAndTheOldValueKept) {
    auto store = PrefsStore::OpenInMemory();
    store->SetFloat("gamma", 2.2f);
    LogCapture log;
    // The old value has to survive the refused write, so reading gives 2.2 and neither NaN nor the
    // default.
    store->SetFloat("gamma", std::nanf(""));
    EXPECT_EQ(store->GetFloat("gamma"), 2.2f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gamma"));
}

// Without a file Save reports failure, and the change stays pending although it can be read at
// once.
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
