// What the store does with files it cannot use: damaged ones are kept under a
// new name and replaced; places it cannot write to leave the game playing from
// memory with saving off.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/store/PrefsStore.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

// Works on the file through SQLite itself, past the store's own checks. sqlite3_exec leaves error
// null on success, and sqlite3_free accepts null. A failed ASSERT here returns from this helper
// only; the calling test goes on.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// mt19937 gives the same sequence for a seed on every platform, so the damage is the same in every
// run; each char keeps the low byte of one 32-bit number.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(gen());
    return bytes;
}

// A real store, big enough to span many pages.
void MakeStore(const std::string& path) {
    auto store = PrefsStore::Open(path);
    // 400 values of 100 bytes make at least 40,000 bytes, well over the 8192 the scrambling case
    // asks for. The letter follows i % 26: key.1 holds b's and key.399 holds j's, since 399 % 26
    // is 9.
    for (int i = 0; i < 400; ++i)
        store->SetString("key." + std::to_string(i),
                         std::string(100, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store->Save());
}

// Names in dir that start with prefix.
std::vector<std::string> Matching(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the name. directory_iterator gives no
        // fixed order, so callers must not lean on which name comes first.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// make gets a path with no file there yet and has to leave a non-empty one; name becomes the last
// part of the test's name, where GoogleTest allows letters, digits and underscores only.
struct DamagedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by argument type and prints the name instead of the object's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// Runs once per damaged file: Open must warn, keep the old bytes under a .corrupt- name and give
// an empty store that saves. The bytes are read before Open, since Open moves the file.
TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreTakesItsPlace) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    GetParam().make(path);
    const std::string original = testing::ReadFile(path);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    auto store = PrefsStore::Open(path);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(store->SavingEnabled());
    // Two of the cases start from a real store holding key.1; nothing is salvaged from them.
    EXPECT_FALSE(store->HasKey("key.1"));

    std::vector<std::string> aside = Matching(dir.Path(), "prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::ReadFile(dir.File(aside[0])), original)
        << "the old file must be kept as it was";

    store->SetInt("after", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(
        DamagedCase{"GarbageBytes",
                    [](const std::string& p) { testing::WriteFile(p, RandomBytes(9000, 7)); }},
        DamagedCase{"TextFile",
                    [](const std::string& p) { testing::WriteFile(p, "volume=3\nname=Ash\n"); }},
        DamagedCase{"AnotherProgramsDatabase",
                    [](const std::string& p) {
                        // A sound SQLite file with a table of the same name but other columns.
                        RunSql(p, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);");
                    }},
        DamagedCase{"SameTableWithoutOurMark",
                    [](const std::string& p) {
                        // Here the columns are key, kind and value, yet the file is still turned
                        // down, so a matching table alone does not make it the store's own.
                        RunSql(p,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER, "
                               "value) WITHOUT ROWID;");
                    }},
        DamagedCase{"StoreWithScrambledPages",
                    [](const std::string& p) {
                        MakeStore(p);
                        std::string bytes = testing::ReadFile(p);
                        // More than 8192 leaves at least 4096 bytes to scramble after the first
                        // 4096, which stay as they were. SQLite's header is in the first 100
                        // bytes, so the file still looks like a database and the damage shows only
                        // further in.
                        ASSERT_GT(bytes.size(), 8192u);
                        std::string noise = RandomBytes(bytes.size() - 4096, 11);
                        bytes.replace(4096, noise.size(), noise);
                        testing::WriteFile(p, bytes);
                    }},
        DamagedCase{"TruncatedStore",
                    [](const std::string& p) {
                        MakeStore(p);
                        // Half the bytes are gone, while the header at the start is still there.
                        fs::resize_file(p, fs::file_size(p) / 2);
                    }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(DamagedFileCompanions, LogFilesMoveWithItAndEarlierCopiesAreNeverOverwritten) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string wal = RandomBytes(3000, 1), shm = RandomBytes(2000, 2);

    for (int round = 0; round < 2; ++round) {
        // The round number tells the two copies apart; wal and shm are the same in both rounds, so
        // either main file can be checked against them below.
        testing::WriteFile(path, "garbage " + std::to_string(round));
        testing::WriteFile(path + "-wal", wal);
        testing::WriteFile(path + "-shm", shm);
        auto store = PrefsStore::Open(path);  // close first: a live store keeps its own -wal
        ASSERT_TRUE(store->SavingEnabled());
    }
    std::vector<std::string> mains;
    for (const std::string& name : Matching(dir.Path(), "prefs.db.corrupt-"))
        if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
            mains.push_back(name);
    ASSERT_EQ(mains.size(), 2u) << "two damaged files in the same second need two names";
    std::vector<std::string> contents{testing::ReadFile(dir.File(mains[0])),
                                      testing::ReadFile(dir.File(mains[1]))};
    EXPECT_NE(contents[0], contents[1]);
    for (const std::string& name : mains) {
        // The companions take the main file's new name plus their old suffix, which keeps each set
        // together.
        EXPECT_EQ(testing::ReadFile(dir.File(name + "-wal")), wal);
        EXPECT_EQ(testing::ReadFile(dir.File(name + "-shm")), shm);
    }
}

// Rows the game never writes, put in by hand or by another program: each is
// passed over with one warning and the rest of the profile plays on, saving.
TEST(HandEditedRows, ARowOfAnUnknownKindIsSkippedAndTheRestKept) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeStore(path);
    RunSql(path,
           "PRAGMA ignore_check_constraints = 1;"
           "INSERT INTO prefs VALUES('odd', 7, 1);"
           "INSERT INTO prefs VALUES('odder', 'text', 'x');");
    LogCapture log;
    auto store = PrefsStore::Open(path);
    EXPECT_TRUE(store->SavingEnabled());
    EXPECT_EQ(store->GetString("key.1"), std::string(100, 'b'));
    EXPECT_EQ(store->GetString("key.399"), std::string(100, static_cast<char>('a' + 399 % 26)));
    EXPECT_FALSE(store->HasKey("odd"));
    // Two odd rows, one warning in all.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown kind"));
    EXPECT_TRUE(Matching(dir.Path(), "prefs.db.corrupt-").empty()) << "nothing is moved aside";
    store->SetInt("after", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("after"), 1);
}

// A key stored as a BLOB with the bytes of a key the game writes: the game's own
// key is the one read and written, and one only in a BLOB is read, changed and
// deleted like any other.
TEST(HandEditedRows, AKeyStoredAsABlobNeverShadowsTheGamesOwn) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PrefsStore::Open(path);
        store->SetInt("Money", 5);
        ASSERT_TRUE(store->Save());
    }
    // SQLite holds TEXT and BLOB values unequal even with the same bytes, so the primary key lets
    // a second Money in.
    RunSql(path,
           "INSERT INTO prefs VALUES(CAST('Money' AS BLOB), 0, 99);"
           "INSERT INTO prefs VALUES(CAST('Gems' AS BLOB), 0, 7);");
    {
        auto store = PrefsStore::Open(path);
        EXPECT_EQ(store->GetInt("Money"), 5);
        EXPECT_EQ(store->GetInt("Gems"), 7);
        store->SetInt("Money", 10);
        store->DeleteKey("Gems");
        ASSERT_TRUE(store->Save());
    }
    auto store = PrefsStore::Open(path);
    // 10 shows the write went to the text key; 99 would mean the BLOB row won.
    EXPECT_EQ(store->GetInt("Money"), 10);
    EXPECT_FALSE(store->HasKey("Gems"));
}

struct UnusableCase {
    const char* name;
    std::function<std::string(const testing::TempDir& dir)> make;  // returns the store path
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusablePlace : public ::testing::TestWithParam<UnusableCase> {};

// Runs as root in CI, where permission bits stop nothing; these places fail for root too.
TEST_P(UnusablePlace, SaysSavingIsOffAndPlaysFromMemory) {
    testing::TempDir dir;
    const std::string path = GetParam().make(dir);

    LogCapture log;
    auto store = PrefsStore::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Saving is off"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_FALSE(store->SavingEnabled());

    store->SetFloat("sensitivity", 1.5f);
    EXPECT_EQ(store->GetFloat("sensitivity"), 1.5f);
    // The change stays pending since it never reaches a disk, and a repeated Save adds no second
    // error.
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one clear error, not one per save";
    store.reset();
    for (const std::string& name : Matching(dir.Path(), ""))
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "nothing is moved aside: " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnusablePlace,
    ::testing::Values(UnusableCase{"FolderIsAFile",
                                   [](const testing::TempDir& dir) {
                                       // A plain file stands where the folder should be, so no
                                       // folder can be made there.
                                       testing::WriteFile(dir.File("afile"), "not a folder");
                                       return dir.File("afile/prefs.db");
                                   }},
                      UnusableCase{"FolderUnderProc",
                                   [](const testing::TempDir&) {
                                       // /proc is made by the kernel and takes no new folders,
                                       // even from root.
                                       return std::string("/proc/hw-no-such/prefs.db");
                                   }},
                      UnusableCase{"PathIsAFolder",
                                   [](const testing::TempDir& dir) {
                                       fs::create_directories(dir.File("folder"));
                                       return dir.File("folder");
                                   }}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace hw
