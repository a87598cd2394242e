// The analytics layer: one whole JSON line per event with its parameters, the
// user id and user properties; refused file names; the dependency check on its
// worker thread; many threads appending at once.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/DependencyCheck.h"
#include "platform/device/DataPaths.h"
#include "platform/log/Debug.h"
#include "platform/settings/GameSettings.h"
#include "tests/helpers/TempDir.h"

namespace {

// The data folder, the settings and the analytics state are reached through static calls, so they
// outlast a single test. SetUp and TearDown both reset them, which keeps one test's user id,
// properties or file name from reaching the next.
class AnalyticsTest : public ::testing::Test {
protected:
    hw::testing::TempDir dir;

    void SetUp() override {
        hw::DataPaths::SetDataDir(dir.Path());
        // Must be the same name that Lines() reads back.
        UseFile("events.jsonl");
        hw::Analytics::ResetForTesting();
    }
    void TearDown() override {
        hw::DataPaths::SetDataDir("");
        hw::SettingsFile::SetCurrent({});
        hw::Analytics::ResetForTesting();
    }
    // Starts from a default GameSettings, so a call replaces all the current settings and not only
    // the file name.
    static void UseFile(const std::string& name) {
        hw::GameSettings s;
        s.analyticsFile = name;
        hw::SettingsFile::SetCurrent(s);
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(hw::testing::ReadFile(dir.File("events.jsonl")));
        // The false argument turns parse exceptions off: a broken line becomes a discarded value
        // that still counts as a line, and the tests look for it with is_discarded().
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line, nullptr, false));
        return out;
    }
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithParametersUserIdAndProperties) {
    hw::Analytics::LogEvent("first");
    hw::Analytics::SetUserId("abc123");
    hw::Analytics::SetUserProperty("sign_up_method", "Facebook");
    hw::Analytics::LogEvent("buy", {{"item_name", "chair"}, {"price", 40}, {"ratio", 0.5}});
    hw::Analytics::SetAnalyticsCollectionEnabled(false);
    hw::Analytics::LogEvent("dropped");
    hw::Analytics::SetAnalyticsCollectionEnabled(true);
    // A quote has to be escaped in JSON, and a lone 0xff byte is not valid UTF-8, which nlohmann's
    // dump() rejects by default. The space after \xff also ends the escape; a b directly behind it
    // would be read as another hex digit.
    hw::Analytics::LogEvent("quote \" and \xff bad byte");

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "first");
    // A line carries the user state as it was when the event was logged, so the first one has none
    // although the id is set later.
    EXPECT_TRUE(lines[0]["user_id"].is_null());
    EXPECT_TRUE(lines[0]["user_properties"].empty());
    EXPECT_EQ(lines[1]["event"], "buy");
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"item_name", "chair"}, {"price", 40}, {"ratio", 0.5}}));
    // Checked separately because nlohmann compares 40 and 40.0 as equal, so the comparison above
    // would accept a float.
    EXPECT_TRUE(lines[1]["params"]["price"].is_number_integer());
    EXPECT_EQ(lines[1]["user_id"], "abc123");
    EXPECT_EQ(lines[1]["user_properties"], (nlohmann::json{{"sign_up_method", "Facebook"}}));
    EXPECT_FALSE(lines[2].is_discarded());
    // The event logged while collection was off lies between these two, so a step of exactly 1
    // shows that it took no sequence number.
    EXPECT_EQ(lines[2]["seq"].get<int>(), lines[1]["seq"].get<int>() + 1);
}

TEST_F(AnalyticsTest, FileNamesThatLeaveTheDataFolderAreRefused) {
    for (const char* name : {"../events.jsonl", "sub/events.jsonl", "/tmp/events.jsonl", "..", "",
                             "a\\b.jsonl"}) {
        UseFile(name);
        // A new capture for each name, so an error logged for an earlier name cannot satisfy this
        // check.
        hw::LogCapture log;
        EXPECT_EQ(hw::Analytics::EventFilePath(), "") << name;
        hw::Analytics::LogEvent("login");
        EXPECT_TRUE(log.Contains(hw::LogLevel::Error, "is refused")) << name;
        auto check = hw::DependencyCheck::Start([](hw::AnalyticsStatus s) {
            EXPECT_EQ(s, hw::AnalyticsStatus::UnavailableOther);
        });
        // Ends the worker's check before the next round changes the settings.
        check->Wait();
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    // The "../" name would land beside the data folder, where the emptiness check above cannot see
    // it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.Path()).parent_path() / "events.jsonl"));
}

TEST_F(AnalyticsTest, TheDependencyCheckContinuesOnItsWorkerThread) {
    std::thread::id ran;
    // Starts as a failure, so Available can only have come from the callback. Both locals are
    // written on the worker without a lock and may be read only after Wait().
    hw::AnalyticsStatus status = hw::AnalyticsStatus::UnavailableOther;
    auto check = hw::DependencyCheck::Start([&](hw::AnalyticsStatus s) {
        ran = std::this_thread::get_id();
        status = s;
    });
    check->Wait();
    EXPECT_TRUE(check->done());
    EXPECT_EQ(status, hw::AnalyticsStatus::Available);
    EXPECT_NE(ran, std::this_thread::get_id());

    // A data folder that cannot be made: a plain file stands where it should be.
    hw::testing::WriteFile(dir.File("blocker"), "x");
    hw::DataPaths::SetDataDir(dir.File("blocker") + "/data");
    EXPECT_EQ(hw::DependencyCheck::Check(hw::Analytics::EventFilePath()),
              hw::AnalyticsStatus::UnavailableMissing);
    // The event file's name taken by a folder.
    hw::DataPaths::SetDataDir(dir.Path());
    // The plain file has to go first, since a directory cannot be created under a name that is
    // taken.
    std::filesystem::remove(dir.File("events.jsonl"));  // the first check made it
    std::filesystem::create_directory(dir.File("events.jsonl"));
    EXPECT_EQ(hw::DependencyCheck::Check(hw::Analytics::EventFilePath()),
              hw::AnalyticsStatus::UnavailableOther);
}

TEST_F(AnalyticsTest, ManyThreadsAppendWholeLines) {
    constexpr int kThreads = 8, kEach = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                // Runs at i = 0, 50 and 100, so property changes mix with the other threads'
                // appends.
                if (i % 50 == 0) hw::Analytics::SetUserProperty("thread", std::to_string(t));
                // The padding grows from 200 to 349 characters. With lines of uneven length,
                // interleaved writes would show up as unparsable text or a wrong line count.
                hw::Analytics::LogEvent("tick", {{"thread", t}, {"i", i},
                                                 {"pad", std::string(static_cast<size_t>(200 + i), 'x')}});
            }
        });
    for (auto& th : threads) th.join();

    auto lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kEach));
    std::set<long long> seqs;
    // Holds, per thread, the i its next line must carry. Lines of different threads may mix
    // freely, but within one thread i must run 0, 1, 2 and so on.
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines) {
        // Has to come before the lookups, because operator[] on a constant discarded value throws.
        ASSERT_FALSE(line.is_discarded());
        seqs.insert(line["seq"].get<long long>());
        int t = line["params"]["thread"], i = line["params"]["i"];
        EXPECT_EQ(i, next[static_cast<size_t>(t)]++) << "each thread's events keep their order";
    }
    // A set drops duplicates, so equal sizes mean that no two of the 1200 lines share a sequence
    // number.
    EXPECT_EQ(seqs.size(), lines.size());
}

}  // namespace
