/*
 * Works out the folders for saved data and configuration from the environment, with fallbacks when
 * a variable is missing or not absolute. An override set through SetDataDir wins over the
 * environment for data, but does not affect the config folder. Paths are computed anew on each
 * call, and the mutex guards just the override.
 */
#include "platform/device/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/log/Debug.h"

namespace hw {
namespace {

constexpr const char* kGameFolder = "hearthwork";

std::mutex overrideMutex;
std::string dataDirOverride;

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // getpwuid_r puts the strings of the entry in this buffer, so pw_dir must be copied into the
    // returned string before the buffer goes away.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    // No home at all (a bare service account): keep files somewhere writable.
    std::error_code ec;
    auto temp = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : temp).string();
}

std::string XdgDir(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    std::filesystem::path base = value && value[0] == '/'
                                     ? std::filesystem::path(value)
                                     : std::filesystem::path(HomeDir()) / fallbackUnderHome;
    // Folds "." and ".." by text alone, without looking at the disk.
    return (base / kGameFolder).lexically_normal().string();
}

// Stops at one character so the root "/" survives.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string DataPaths::DataDir() {
    {
        std::lock_guard lock(overrideMutex);
        if (!dataDirOverride.empty()) return dataDirOverride;
    }
    return WithoutTrailingSlash(XdgDir("XDG_DATA_HOME", ".local/share"));
}

std::string DataPaths::ConfigDir() {
    return WithoutTrailingSlash(XdgDir("XDG_CONFIG_HOME", ".config"));
}

std::string DataPaths::DataFile(const std::string& name) {
    return (std::filesystem::path(DataDir()) / name).string();
}

void DataPaths::SetDataDir(const std::string& path) {
    std::lock_guard lock(overrideMutex);
    dataDirOverride = path.empty() ? std::string() : WithoutTrailingSlash(path);
}

bool DataPaths::EnsureDir(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The second check catches a path that exists but is no folder while no error was reported.
    if (!ec && std::filesystem::is_directory(path, ec)) return true;
    Debug::LogError("Cannot create the folder '" + path +
                    "': " + (ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

}  // namespace hw
