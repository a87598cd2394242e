// The write-ahead log beside a store: the store's own, left by a crash, is replayed;
// one that belongs to another database never changes the player's file, and what
// was there is kept byte for byte.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/store/PrefsStore.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

constexpr int kPlayerKeys = 59;

std::string Key(int i) { return "key." + std::to_string(i); }

// The player's profile, closed cleanly: no log beside it.
void WriteProfile(const std::string& path, int first = 0) {
    auto store = PrefsStore::Open(path);
    for (int i = 0; i < kPlayerKeys; ++i) store->SetInt(Key(i), first + i);
    store->SetString("ProfileName", "the player");
    ASSERT_TRUE(store->Save());
}

// A session of another profile killed outright: its log is left with every commit.
void CrashedProfile(const std::string& path) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Debug::SetConsoleLevel(LogLevel::Error);
        auto store = PrefsStore::Open(path);
        for (int i = 0; i < 40; ++i) {
            store->SetInt(Key(i), 9000 + i);
            store->SetString("ProfileName", "someone else " + std::to_string(i));
            if (!store->Save()) _exit(1);
        }
        _exit(0);  // no close: the log stays as it was
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
}

// Another program's database in write-ahead mode, its log copied while it is open.
void OtherDatabase(const std::string& path, int pageSize) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql = "PRAGMA page_size = " + std::to_string(pageSize) +
                      "; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                      "CREATE TABLE notes(id INTEGER PRIMARY KEY, text);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                      " INSERT INTO notes(text) SELECT printf('note %d of another program', i) FROM n;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    fs::copy_file(path + "-wal", path + "-wal.copy");
    sqlite3_close(db);
    fs::rename(path + "-wal.copy", path + "-wal");
}

struct ForeignLogCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // a database whose log is taken
};

void PrintTo(const ForeignLogCase& c, std::ostream* os) { *os << c.name; }

class ForeignLog : public ::testing::TestWithParam<ForeignLogCase> {};

TEST_P(ForeignLog, NeverChangesThePlayersFileAndIsKeptAside) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.sqlite"), other = dir.File("other/prefs.sqlite");
    fs::create_directories(dir.File("other"));
    WriteProfile(path);
    GetParam().make(other);
    fs::copy_file(other + "-wal", path + "-wal");
    const std::string file = testing::ReadFile(path), log = testing::ReadFile(path + "-wal");

    {
        LogCapture capture;
        auto store = PrefsStore::Open(path);
        EXPECT_TRUE(store->SavingEnabled());
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, path));
        for (int i = 0; i < kPlayerKeys; ++i) EXPECT_EQ(store->GetInt(Key(i), -1), i) << Key(i);
        EXPECT_EQ(store->GetString("ProfileName"), "the player");
        // Before the first save the player's file is as it was.
        EXPECT_TRUE(testing::ReadFile(path) == file);
        store->SetInt("after", 1);
        ASSERT_TRUE(store->Save());
    }

    // The log is kept under the store's moved-aside name, byte for byte.
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0) kept.push_back(name);
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].substr(kept[0].size() - 4), "-wal");
    EXPECT_TRUE(testing::ReadFile(dir.File(kept[0])) == log);

    auto reopened = PrefsStore::Open(path);
    for (int i = 0; i < kPlayerKeys; ++i) EXPECT_EQ(reopened->GetInt(Key(i), -1), i) << Key(i);
    EXPECT_EQ(reopened->GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignLog,
    ::testing::Values(ForeignLogCase{"AnotherProfilesLog", CrashedProfile},
                      ForeignLogCase{"AnotherDatabaseWithOtherPages",
                                     [](const std::string& p) { OtherDatabase(p, 4096); }},
                      ForeignLogCase{"AnotherDatabaseWithTheSamePages",
                                     [](const std::string& p) { OtherDatabase(p, 1024); }}),
    [](const auto& c) { return std::string(c.param.name); });

// A damaged file with a log beside it: both are moved aside as they were, and
// nothing of either was written before.
TEST(ForeignLogOnDamage, AFileThatDoesNotReadIsMovedAsideWithItsLogUntouched) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    {
        auto store = PrefsStore::Open(path);
        for (int i = 0; i < 400; ++i) store->SetString(Key(i), std::string(100, 'p'));
        ASSERT_TRUE(store->Save());
    }
    CrashedProfile(path);
    // Pages the log does not hold are scrambled: the file reads neither with it nor without.
    std::string bytes = testing::ReadFile(path);
    ASSERT_GT(bytes.size(), 16384u);
    for (size_t i = 8192; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    testing::WriteFile(path, bytes);
    const std::string log = testing::ReadFile(path + "-wal");

    auto store = PrefsStore::Open(path);
    EXPECT_TRUE(store->SavingEnabled());
    std::string aside;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && !companion) aside = dir.File(name);
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(testing::ReadFile(aside) == bytes);
    EXPECT_TRUE(testing::ReadFile(aside + "-wal") == log);
}

// The store's own log, left by a crash, still counts: its last commits are read.
TEST(OwnLog, TheLastCommitsOfACrashedSessionAreReadAndTheFilesKeptAsTheyWere) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    CrashedProfile(path);
    const std::string file = testing::ReadFile(path), log = testing::ReadFile(path + "-wal");
    auto store = PrefsStore::Open(path);
    EXPECT_TRUE(store->SavingEnabled());
    EXPECT_EQ(store->GetInt(Key(39)), 9039);
    EXPECT_EQ(store->GetString("ProfileName"), "someone else 39");
    // What was there before the log was replayed is kept once, byte for byte.
    EXPECT_TRUE(testing::ReadFile(path + ".before-replay") == file);
    EXPECT_TRUE(testing::ReadFile(path + ".before-replay-wal") == log);
}

// However many saves a killed session made (the log begins again every few dozen,
// and its first commit after that does not stamp it yet), its log is the store's
// own: every save is read back and nothing is moved aside.
TEST(OwnLog, ASessionKilledAfterAnyNumberOfSavesIsReadWhole) {
    for (int saves : {1, 2, 30, 63, 64, 65, 66, 129, 200}) {
        SCOPED_TRACE(std::to_string(saves) + " saves");
        testing::TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        WriteProfile(path);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Debug::SetConsoleLevel(LogLevel::Error);
            auto store = PrefsStore::Open(path);
            for (int i = 1; i <= saves; ++i) {
                store->SetInt("Money", i);
                store->SetString("Padding", std::string(static_cast<size_t>(300 + i % 7 * 100), 'p'));
                if (!store->Save()) _exit(1);
            }
            _exit(0);
        }
        int status = -1;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        LogCapture log;
        auto store = PrefsStore::Open(path);
        EXPECT_EQ(store->GetInt("Money"), saves);
        EXPECT_EQ(store->GetInt(Key(58)), 58);
        EXPECT_FALSE(log.Contains("not its own"));
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
}

}  // namespace
}  // namespace hw
