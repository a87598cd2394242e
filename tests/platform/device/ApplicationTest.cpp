/*
 * Tests opening web links in an outside program, and the quit and frame rate settings. For links,
 * the opener is replaced by a script that writes its arguments to a file; a test opens a link,
 * waits for that file and compares what arrived. The opener runs as a separate process, so results
 * are polled for with a time limit. The opener, the quit request and the frame rate are static
 * state, which is why the fixture and the quit test reset what they change.
 */
#include "platform/device/Application.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Debug.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

using namespace std::chrono_literals;

// Polls every 5 ms and gives up after the limit, so a program that never starts fails the test and
// does not hang it. The steady clock keeps the limit unaffected by changes to the system time.
bool WaitFor(const std::string& path, std::chrono::milliseconds limit = 10s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The arguments the recording opener was given after its output file.
std::vector<std::string> RecordedArgs(const std::string& path) {
    // The script's file holds the argument count on its first line, then the arguments, each ended
    // by a zero byte. That separator can't occur inside an argument, so spaces and line breaks in
    // one survive.
    std::string text = testing::ReadFile(path);
    size_t newline = text.find('\n');
    std::vector<std::string> args;
    if (newline == std::string::npos) return args;
    size_t count = std::stoul(text.substr(0, newline));
    std::istringstream rest(text.substr(newline + 1));
    std::string arg;
    while (std::getline(rest, arg, '\0')) args.push_back(arg);
    // Compares the split with the script's own count.
    EXPECT_EQ(args.size(), count);
    return args;
}

// Our children that have exited but were never waited for.
int ZombieChildren() {
    int zombies = 0;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries in /proc that aren't processes have no stat file, and a process may end during
        // the walk; both are skipped.
        if (!std::getline(stat, line)) continue;
        // The program name stands in parentheses and may itself contain spaces or parentheses.
        // Searching for the last one finds the true end, after which come the state and the
        // parent's id.
        size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 1));
        std::string state, parent;
        fields >> state >> parent;
        if (parent == self && state == "Z") ++zombies;
    }
    return zombies;
}

class OpenURLTest : public ::testing::Test {
protected:
    // An empty command takes the test's opener out again, so later tests don't start it.
    void TearDown() override { Application::SetUrlOpener({}); }

    // Points the opener at the recording script, writing to a file of its own.
    std::string RecordTo(const std::string& name) {
        std::string out = dir.File(name);
        // The output path is the script's first argument, and OpenURL adds the link after it.
        Application::SetUrlOpener({"/bin/sh", HW_TEST_HELPER_DIR "/record_args.sh", out});
        return out;
    }

    testing::TempDir dir;
    // Some links below hold shell commands that would create this file, so its absence shows that
    // no shell interpreted them.
    std::string marker = dir.File("pwned");
};

TEST_F(OpenURLTest, PassesTheLinkAsOneUntouchedArgument) {
    // The commands use ${IFS} in place of a space, because a link with a real space would be
    // refused before it reached the opener.
    const std::vector<std::string> urls{
        "https://example.com/",
        "HTTP://EXAMPLE.COM/Path",
        "hTTpS://example.com/?q=1&r=2#frag",
        "https://example.com/a;touch${IFS}" + marker,
        "https://example.com/$(touch${IFS}" + marker + ")",
        "https://example.com/`touch${IFS}" + marker + "`",
        "https://example.com/'\"|&<>*?~!\\",
        "https://example.com/caf\xC3\xA9",
    };
    for (size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        std::string out = RecordTo("args" + std::to_string(i));
        ASSERT_TRUE(Application::OpenURL(urls[i]));
        ASSERT_TRUE(WaitFor(out));
        EXPECT_EQ(RecordedArgs(out), std::vector<std::string>{urls[i]});
    }
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the link went through a shell";
}

TEST_F(OpenURLTest, RefusesAnythingButPlainWebLinks) {
    // Covers other schemes, malformed prefixes, spaces and control characters. The last entry
    // gives its length, 20 + 1 + 4 = 25, because a plain literal would end at the zero byte and
    // become a valid link.
    const std::vector<std::string> refused{
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "mailto:player@example.com",
        "httpx://example.com/",
        "http:/example.com",
        "https//example.com",
        "http://",
        "-https://example.com",
        " https://example.com",
        "https://exa mple.com",
        "https://example.com\n",
        "https://example.com\t--help",
        "https://example.com/\x7f",
        std::string("https://example.com/\0evil", 25),
    };
    std::vector<std::string> outs;
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(refused[i]));
        outs.push_back(RecordTo("refused" + std::to_string(i)));
        // A new capture for each link makes the count of one warning apply to that link alone.
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(refused[i]));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
    // Anything wrongly started would be done by the time a later one is.
    std::string last = RecordTo("accepted");
    ASSERT_TRUE(Application::OpenURL("https://example.com/"));
    ASSERT_TRUE(WaitFor(last));
    for (const std::string& out : outs) EXPECT_FALSE(std::filesystem::exists(out)) << out;
}

TEST_F(OpenURLTest, MissingOpenerIsReportedNotFatal) {
    Application::SetUrlOpener({dir.File("no-such-opener")});
    LogCapture log;
    // A program that can't be started must make the call itself return false, with its path in the
    // warning.
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no-such-opener"));
}

TEST_F(OpenURLTest, FinishedOpenersAreReaped) {
    std::vector<std::string> outs;
    for (int i = 0; i < 5; ++i) {
        outs.push_back(RecordTo("run" + std::to_string(i)));
        ASSERT_TRUE(Application::OpenURL("https://example.com/" + std::to_string(i)));
    }
    for (const std::string& out : outs) ASSERT_TRUE(WaitFor(out));
    // The script's file can appear before its process has exited and been collected, so the count
    // gets up to 10 seconds to reach zero.
    auto end = std::chrono::steady_clock::now() + 10s;
    while (ZombieChildren() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ZombieChildren(), 0);
}

TEST(Application, FirstQuitStatusIsKept) {
    Application::ResetQuitForTesting();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit(3);
    // The later 0 must not replace the 3 already requested.
    Application::Quit(0);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::QuitStatus(), 3);
    Application::ResetQuitForTesting();
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::QuitStatus(), 0);
}

TEST(Application, NonPositiveFrameRatesMeanUnlimited) {
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Zero and negative values are all stored as -1, so -30 reads back as -1 and not as itself.
    for (int fps : {0, -1, -30}) {
        Application::SetTargetFrameRate(fps);
        EXPECT_EQ(Application::targetFrameRate(), -1) << fps;
    }
}

}  // namespace
}  // namespace hw
