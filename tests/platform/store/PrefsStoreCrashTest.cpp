// A process killed outright just after Save() returned must lose nothing that
// Save() covered: the commit has to be on disk by then, not in a cache.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/store/PrefsStore.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

// A multiple of three, so ints, floats and strings get 100 keys each.
constexpr int kKeys = 300;

std::string Key(int i) {
    return "key." + std::to_string(i);
}

// Runs in the forked child; never returns.
[[noreturn]] void SaveThenWaitToBeKilled(const std::string& path, int signalFd) {
    auto store = PrefsStore::Open(path);
    store->DeleteKey("stale");
    store->SetString("overwritten", "new");
    for (int i = 0; i < kKeys; ++i) {
        switch (i % 3) {
            case 0:
                store->SetInt(Key(i), i * 7);
                break;
            case 1:
                // Division by 8 is exact in binary here, so the parent can compare with plain
                // equality: key.100 holds 12.5.
                store->SetFloat(Key(i), static_cast<float>(i) / 8);
                break;
            default:
                store->SetString(Key(i), std::string(static_cast<size_t>(i), 'v'));
        }
    }
    char verdict = store->Save() ? 'S' : 'F';
    // Written after Save, so it is not covered by it.
    store->SetInt("unsaved", 1);
    // The byte tells the parent that Save() has returned. The store stays open while the child
    // pauses, so only the kill ends it and no destructor gets to save the extra key.
    if (write(signalFd, &verdict, 1) != 1) _exit(2);
    while (true) pause();
}

TEST(PrefsStoreCrash, KilledRightAfterSaveLosesNothingSaved) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PrefsStore::Open(path);
        store->SetInt("stale", 1);
        store->SetString("overwritten", "old");
        ASSERT_TRUE(store->Save());
    }

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        SaveThenWaitToBeKilled(path, fds[1]);
    }
    // With the parent's write end closed, a child that dies before reporting makes read() return 0
    // rather than block forever.
    close(fds[1]);
    char verdict = 0;
    ASSERT_EQ(read(fds[0], &verdict, 1), 1);
    close(fds[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // The child must be gone before the checks: until then it still has the file open, and the
    // store below opens the same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(verdict, 'S') << "the child's Save() failed";

    auto store = PrefsStore::Open(path);
    ASSERT_TRUE(store->SavingEnabled());
    EXPECT_FALSE(store->HasKey("stale"));
    EXPECT_EQ(store->GetString("overwritten"), "new");
    EXPECT_FALSE(store->HasKey("unsaved"));
    for (int i = 0; i < kKeys; ++i) {
        SCOPED_TRACE(Key(i));
        switch (i % 3) {
            case 0:
                // The default of -1 is never stored, so a lost key.0, whose value is 0, cannot
                // pass for a saved one.
                EXPECT_EQ(store->GetInt(Key(i), -1), i * 7);
                break;
            case 1:
                EXPECT_EQ(store->GetFloat(Key(i), -1), static_cast<float>(i) / 8);
                break;
            default:
                EXPECT_EQ(store->GetString(Key(i)), std::string(static_cast<size_t>(i), 'v'));
        }
    }
}

}  // namespace
}  // namespace hw
