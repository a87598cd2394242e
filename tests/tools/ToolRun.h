#pragma once
// Helpers for running the generators as the build does: a scratch folder per
// test and a way to run a tool and keep its exit status and error output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace hwtools {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline nlohmann::json ReadRecipes(const char* file) {
    return nlohmann::json::parse(ReadText(std::filesystem::path(HW_ASSETGEN_DIR) / file), nullptr,
                                 true, true);
}

// A recipe field or its default (json::value trips a false null-dereference
// warning of g++ 12 at -O3).
template <class T>
T FieldOr(const nlohmann::json& obj, const char* key, T fallback) {
    const auto it = obj.find(key);
    return it == obj.end() ? fallback : it->template get<T>();
}

struct ToolResult {
    int exitCode = -1;
    std::string errors;  // what the tool wrote to stderr
};

// A scratch folder removed after the test.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() /
              ("hw_tools_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ToolResult Run(const char* tool, const std::filesystem::path& recipes,
                   const std::filesystem::path& out) {
        const auto err = dir / "stderr.txt";
        const std::string cmd = std::string("'") + tool + "' '" + recipes.string() + "' '" +
                                out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(err)};
    }

    // Runs `tool` on the bad `recipes`: it must stop with 1 and one line on
    // stderr, starting with its name and holding `message`, and write no `file`.
    void ExpectRefused(const char* tool, const std::string& recipes, const std::string& message,
                       const char* file) {
        const auto out = dir / "out";
        const auto result = Run(tool, Write("bad.json", recipes), out);
        const std::string prefix = std::filesystem::path(tool).filename().string() + ": ";
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.errors.rfind(prefix, 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find(message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_FALSE(std::filesystem::exists(out / file));
        std::filesystem::remove_all(out);
    }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    std::filesystem::path dir;
};

}  // namespace hwtools
