// A store in a folder that cannot be written (a read-only save folder, a locked-down
// profile) still gives the player what was saved, plays on from memory and writes
// nothing. Root writes anywhere, so the open runs in a child that gives root up.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/log/Debug.h"
#include "platform/store/PrefsStore.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

constexpr int kStillRoot = 3;

// Makes the folder and its files read-only, opens the store in a child that gives
// root up, and returns what `check` said of it as the child's exit status (-1 when
// it did not exit); the folder is writable again afterwards.
int OpenInReadOnlyFolder(const testing::TempDir& dir, const std::string& path,
                         const std::function<int(PrefsStore& store)>& check) {
    for (const std::string& file : {path, path + "-wal"})
        if (std::filesystem::exists(file)) chmod(file.c_str(), 0444);
    chmod(dir.Path().c_str(), 0555);
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kStillRoot);
        Debug::SetConsoleLevel(LogLevel::Error);
        auto store = PrefsStore::Open(path);
        _exit(check(*store));
    }
    int status = -1;
    waitpid(child, &status, 0);
    chmod(dir.Path().c_str(), 0755);
    chmod(path.c_str(), 0644);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrefsStoreReadOnly, AFolderThatCannotBeWrittenStillGivesBackWhatWasSaved) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PrefsStore::Open(path);
        store->SetInt("Money", 4321);
        store->SetString("ProfileName", "it's \"me\"");
        ASSERT_TRUE(store->Save());
    }
    const std::string before = testing::ReadFile(path);
    int status = OpenInReadOnlyFolder(dir, path, [](PrefsStore& store) {
        bool read = store.GetInt("Money") == 4321 && store.GetString("ProfileName") == "it's \"me\"";
        store.SetInt("Money", 1);
        bool saved = store.Save();
        return !read ? 1 : store.SavingEnabled() || saved ? 2 : 0;
    });
    EXPECT_NE(status, -1);
    EXPECT_NE(status, kStillRoot) << "could not give up root";
    EXPECT_NE(status, 1) << "the saved values were not read";
    EXPECT_NE(status, 2) << "saving claimed to work in a read-only folder";
    EXPECT_EQ(testing::ReadFile(path), before) << "the file was written";
}

// The game was killed after its last saves, which are only in the log; then the
// folder became read-only. Those last saves are what the player sees.
TEST(PrefsStoreReadOnly, ALogLeftByACrashIsReadTooWhenTheFolderCannotBeWritten) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PrefsStore::Open(path);
        store->SetInt("Money", 1000);
        ASSERT_TRUE(store->Save());
    }
    pid_t writer = fork();
    if (writer == 0) {
        Debug::SetConsoleLevel(LogLevel::Error);
        auto store = PrefsStore::Open(path);
        for (int money = 1100; money <= 2120; money += 20) {
            store->SetInt("Money", money);
            if (!store->Save()) _exit(1);
        }
        _exit(0);  // killed, as it were: the log keeps the last saves
    }
    int status = -1;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    const std::string file = testing::ReadFile(path), log = testing::ReadFile(path + "-wal");
    status = OpenInReadOnlyFolder(dir, path, [](PrefsStore& store) {
        return store.GetInt("Money") != 2120 ? 1 : store.SavingEnabled() ? 2 : 0;
    });
    EXPECT_NE(status, -1);
    EXPECT_NE(status, kStillRoot) << "could not give up root";
    EXPECT_NE(status, 1) << "the last saves, in the log, were not read";
    EXPECT_NE(status, 2) << "saving claimed to work in a read-only folder";
    EXPECT_TRUE(testing::ReadFile(path) == file && testing::ReadFile(path + "-wal") == log)
        << "the files were written";
}

}  // namespace
}  // namespace hw
