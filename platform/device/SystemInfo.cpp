/*
 * Reports the machine's memory and a random id that persists between runs. The id is looked up in
 * memory, then in the data folder, and is generated and saved when neither has a valid one. One
 * mutex covers that whole sequence, while the pinned memory size is a separate atomic. Failing to
 * save is logged but still yields an id for this run.
 */
#include "platform/device/SystemInfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>

#include "platform/device/DataPaths.h"
#include "platform/log/Debug.h"

namespace hw {
namespace {

constexpr const char* kIdFileName = "device-id";
constexpr size_t kIdBytes = 16;
constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;

// -1 means not pinned; 0 is a valid pinned value.
std::atomic<int> memoryOverride{-1};

std::mutex idMutex;
std::optional<std::string> cachedId;

int MemoryFromMeminfo() {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kilobytes = 0;
    std::string unit;
    // Expects a label, a number and a unit in turn, as in "MemTotal: 16384000 kB", which gives
    // 16000. A line without a unit would throw the fields out of step, but MemTotal comes first.
    while (meminfo >> label >> kilobytes >> unit)
        if (label == "MemTotal:") return static_cast<int>(kilobytes / 1024);
    return 0;
}

bool IsValidId(const std::string& id) {
    if (id.size() != kIdBytes * 2) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::string> ReadId(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Reads a little past the id so a longer file is not mistaken for one.
    std::array<char, kIdBytes * 2 + 3> buffer{};
    // Room for 35 characters: 32 digits, a newline and two more. A longer file still has over 32
    // left after the newline is dropped, so IsValidId rejects it.
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    std::string text(buffer.data(), static_cast<size_t>(in.gcount()));
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!IsValidId(text)) return std::nullopt;
    return text;
}

std::string NewId() {
    std::array<unsigned char, kIdBytes> bytes{};
    bool filled = false;
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // A short read counts as a failure, and all bytes are then drawn again from random_device.
        filled = read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        close(fd);
    }
    if (!filled) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first, so byte 0xa7 becomes "a7" and 16 bytes become 32 digits.
        id += kHex[b >> 4];
        id += kHex[b & 0xf];
    }
    return id;
}

// Written beside the final name and renamed over it, so a crash never leaves
// half an id that would change the player's identity on the next run.
bool WriteId(const std::string& file, const std::string& id, std::string& error) {
    std::string temp = file + ".tmp";
    // O_TRUNC discards a temporary file left by an interrupted run; a newly created one is
    // accessible to its owner alone.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::string text = id + "\n";
    // fsync comes before the rename so the contents reach the disk before the final name points to
    // them.
    bool ok =
        write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    // Read before close, which may change errno.
    if (!ok) error = std::strerror(errno);
    close(fd);
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        if (ec) error = ec.message();
    }
    if (!ok || ec) {
        // The message was already copied to error, so ec can be reused here.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

int SystemInfo::systemMemorySize() {
    int pinned = memoryOverride.load();
    if (pinned >= 0) return pinned;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<int>(static_cast<std::int64_t>(pages) * pageSize / kMegabyte);
    return MemoryFromMeminfo();
}

void SystemInfo::SetSystemMemorySizeForTesting(int mb) {
    memoryOverride.store(mb < 0 ? -1 : mb);
}

std::string SystemInfo::deviceUniqueIdentifier() {
    // Held through the file work so two threads asking first cannot create two different ids.
    std::lock_guard lock(idMutex);
    if (cachedId) return *cachedId;

    std::string folder = DataPaths::DataDir();
    std::string file = DataPaths::DataFile(kIdFileName);
    if (auto stored = ReadId(file)) {
        cachedId = *stored;
        return *cachedId;
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        Debug::LogWarning("The device id in '" + file + "' is unreadable; making a new one.");

    // Cached before saving, so the id stays the same for this run even if the write fails.
    cachedId = NewId();
    std::string error;
    // When EnsureDir fails, WriteId is skipped and error stays empty; EnsureDir has already logged
    // the reason.
    if (!DataPaths::EnsureDir(folder) || !WriteId(file, *cachedId, error))
        Debug::LogWarning("Cannot keep the device id in '" + file + "'" +
                          (error.empty() ? "" : " (" + error + ")") +
                          "; it will change on the next run.");
    return *cachedId;
}

void SystemInfo::ResetDeviceIdentifierForTesting() {
    // The file is untouched, so the next call reads it again.
    std::lock_guard lock(idMutex);
    cachedId.reset();
}

}  // namespace hw
