/*
 * Checks the reported memory size against the kernel's own figure, and the device id that is kept
 * in a file in the data folder. The id tests share a fixture that points the data folder at a
 * temporary one and drops the id held in memory, so the next query has to go to the disk as a new
 * run would. The order matters: the folder is set and the held id dropped before each query that
 * stands for a new run.
 */
#include "platform/device/SystemInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/device/DataPaths.h"
#include "platform/log/Debug.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

using namespace std::string_literals;

bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(SystemInfo, MemorySizeIsInMegabytesAndCanBePinned) {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kilobytes = 0;
    ASSERT_TRUE(meminfo >> label >> kilobytes);
    ASSERT_EQ(label, "MemTotal:");
    // The kernel counts in units of 1024 bytes, so a figure of 16384000 becomes 16000 megabytes,
    // and the 2 % tolerance then allows 320 either way.
    const double expected = static_cast<double>(kilobytes) / 1024;
    EXPECT_NEAR(SystemInfo::systemMemorySize(), expected, expected * 0.02);

    SystemInfo::SetSystemMemorySizeForTesting(512);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 512);
    // A value of -1 takes the pin away and the measured size comes back.
    SystemInfo::SetSystemMemorySizeForTesting(-1);
    EXPECT_NEAR(SystemInfo::systemMemorySize(), expected, expected * 0.02);
}

class DeviceId : public ::testing::Test {
protected:
    void SetUp() override { UseFolder(dir.Path()); }
    void TearDown() override {
        // Both are shared by the whole process, so without this a later test would see a temporary
        // folder that is gone and the id made in it.
        DataPaths::SetDataDir("");
        SystemInfo::ResetDeviceIdentifierForTesting();
    }
    // As a fresh run of the game with this data folder would see it.
    static void UseFolder(const std::string& folder) {
        DataPaths::SetDataDir(folder);
        SystemInfo::ResetDeviceIdentifierForTesting();
    }

    // Must stay declared before the file path, which is built from it when the fixture is
    // constructed.
    testing::TempDir dir;
    std::string file = dir.File("device-id");
};

TEST_F(DeviceId, IsMadeOnceAndReadBackOnLaterRuns) {
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    EXPECT_EQ(testing::ReadFile(file), id + "\n");

    // The held id is dropped here, so an equal one can only have come from the file.
    UseFolder(dir.Path());
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(DeviceId, ComesFromTheFolderNotTheMachine) {
    const std::string first = SystemInfo::deviceUniqueIdentifier();
    testing::TempDir other;
    UseFolder(other.Path());
    const std::string second = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(second));
    EXPECT_NE(first, second);
}

TEST_F(DeviceId, GarbageInTheFileIsReplacedWithANewId) {
    const std::string valid = "0123456789abcdef0123456789abcdef";
    // The near misses matter most: 31 and 33 digits, upper case, and a valid id with a second line
    // after it. The last has the right length, 4 + 28 = 32 bytes, but wrong characters; its s
    // suffix keeps the zero byte from ending the string.
    for (const std::string& garbage :
         {""s, "not an id"s, valid.substr(1), valid + "0", "0123456789ABCDEF0123456789ABCDEF"s,
          valid + "\nextra", "\xff\xfe\0\x01"s + valid.substr(4)}) {
        SCOPED_TRACE(garbage);
        testing::WriteFile(file, garbage);
        UseFolder(dir.Path());
        LogCapture log;
        const std::string id = SystemInfo::deviceUniqueIdentifier();
        EXPECT_TRUE(IsHexId(id)) << id;
        EXPECT_NE(id + "\n", garbage);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, file));
        EXPECT_EQ(testing::ReadFile(file), id + "\n");
        UseFolder(dir.Path());
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    }
}

TEST_F(DeviceId, UnwritableFolderStillGivesOneIdForThisRun) {
    testing::WriteFile(dir.File("afile"), "x");
    // A folder below a regular file cannot be made even by root, whom permission bits would not
    // stop. The id then lives in memory alone, and the second query must still return it.
    UseFolder(dir.File("afile/data"));
    LogCapture log;
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id));
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "device id"));
}

}  // namespace
}  // namespace hw
