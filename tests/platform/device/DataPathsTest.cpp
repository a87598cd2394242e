/*
 * Checks where the game looks for its data and config folders, by setting the environment
 * variables the lookup reads and comparing the paths it returns as strings. The table of cases
 * fixes HOME and varies the two XDG variables, and the later tests cover a data folder set by hand
 * and the making of folders on disk. Environment changes go through a scope guard that puts the
 * old values back. The folder set by hand outlives a scope, so the test that sets it must also
 * clear it.
 */
#include "platform/device/DataPaths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/log/Debug.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

// Sets (or with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before setenv or unsetenv runs, since either call may invalidate the
    // pointer getenv returned. A variable that was set but empty is put back as empty, not unset.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept and the destructor reads it again, so the name must outlive the
    // guard, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

struct EnvCase {
    const char* name;
    // nullopt leaves the variable unset, while "" sets it to nothing; the cases cover both.
    std::optional<std::string> dataHome, configHome;
    std::string data, config;
};

void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << c.name;
}

class DataPathsEnv : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DataPathsEnv, FollowsTheXdgRules) {
    const EnvCase& c = GetParam();
    // Fixed so that the expected fallback paths do not depend on who runs the test.
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv data("XDG_DATA_HOME", c.dataHome);
    ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(DataPaths::DataDir(), c.data);
    EXPECT_EQ(DataPaths::ConfigDir(), c.config);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataPathsEnv,
    ::testing::Values(EnvCase{"Unset", std::nullopt, std::nullopt,
                              "/home/player/.local/share/hearthwork",
                              "/home/player/.config/hearthwork"},
                      EnvCase{"Absolute", "/xdg/data", "/xdg/config", "/xdg/data/hearthwork",
                              "/xdg/config/hearthwork"},
                      EnvCase{"TrailingSlashes", "/xdg/data//", "/xdg/config/",
                              "/xdg/data/hearthwork", "/xdg/config/hearthwork"},
                      EnvCase{"RelativeIsIgnored", "xdg/data", "./config",
                              "/home/player/.local/share/hearthwork",
                              "/home/player/.config/hearthwork"},
                      EnvCase{"EmptyIsIgnored", "", "", "/home/player/.local/share/hearthwork",
                              "/home/player/.config/hearthwork"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(DataPaths, OverriddenDataDirWinsUntilCleared) {
    ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
    DataPaths::SetDataDir("/games/saves/");
    // The trailing slash is dropped, so joining a file name below gives one slash, not two.
    EXPECT_EQ(DataPaths::DataDir(), "/games/saves");
    EXPECT_EQ(DataPaths::DataFile("prefs.db"), "/games/saves/prefs.db");
    EXPECT_EQ(DataPaths::ConfigDir(), "/xdg/config/hearthwork");
    // An empty folder lifts the override, and the lookup falls back to XDG_DATA_HOME, which the
    // guard still holds.
    DataPaths::SetDataDir("");
    EXPECT_EQ(DataPaths::DataDir(), "/xdg/data/hearthwork");
}

TEST(DataPaths, EnsureDirMakesNestedFoldersAndReportsWhatBlocksIt) {
    testing::TempDir dir;
    const std::string nested = dir.File("a/b/c");
    EXPECT_TRUE(DataPaths::EnsureDir(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // A folder that already exists counts as success.
    EXPECT_TRUE(DataPaths::EnsureDir(nested));

    testing::WriteFile(dir.File("file"), "x");
    // The first path is a regular file itself and the second would need a folder inside that file,
    // so neither can be made.
    for (const std::string& blocked : {dir.File("file"), dir.File("file/sub")}) {
        LogCapture log;
        EXPECT_FALSE(DataPaths::EnsureDir(blocked)) << blocked;
        EXPECT_TRUE(log.Contains(LogLevel::Error, blocked));
    }
}

}  // namespace
}  // namespace hw
