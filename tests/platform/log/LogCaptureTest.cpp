// The log from several threads at once: every entry reaches every capture whole.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/log/Debug.h"

namespace {

TEST(LogCapture, SeesEveryEntryFromManyThreads) {
    hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
    hw::LogCapture outer;
    {
        hw::LogCapture inner;
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < 400; ++i)
                    hw::Debug::LogWarning("worker " + std::to_string(t) + " line " + std::to_string(i));
            });
        // The main thread reads and clears while the workers write.
        for (int i = 0; i < 200; ++i) {
            inner.Contains("worker 3");
            if (i == 100) inner.Clear();
        }
        for (std::thread& th : threads) th.join();
        EXPECT_LE(inner.Count(hw::LogLevel::Warning), 6u * 400u);
    }
    EXPECT_EQ(outer.Count(hw::LogLevel::Warning), 6u * 400u);
    EXPECT_TRUE(outer.Contains("worker 5 line 399"));
    hw::Debug::SetConsoleLevel(hw::LogLevel::Log);
}

}  // namespace
