/*
 * Copies a settings store byte for byte, either into a fresh temporary folder or beside the
 * original under another suffix. Make reads the file and its logs into memory, checks that the
 * file held still, and only then writes the copy; the destructor removes the folder with all it
 * holds. Both ways share a read and a write helper that report failure through an error string. A
 * missing file and a failed read both come back as none, so callers tell them apart by whether
 * that string is empty.
 */
#include "platform/store/PrefsFileCopy.h"

#include <stdlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace hw {
namespace {

namespace fs = std::filesystem;

// The write-ahead log must stay first: Make takes logs[0] as the bytes for log_.
constexpr std::array<const char*, 2> kLogs{"-wal", "-journal"};

// The whole file; none when it is missing, error set when it cannot be read.
std::optional<std::string> ReadAll(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    return bytes;
}

bool WriteAll(const std::string& path, const std::string& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the single test after it covers a failed open, a
    // failed write and a disk that fills up at the end.
    out.close();
    if (out) return true;
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
}

}  // namespace

PrefsFileCopy::~PrefsFileCopy() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

bool PrefsFileCopy::HasLog(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : kLogs)
        if (fs::is_regular_file(path + suffix, ec) && fs::file_size(path + suffix, ec) > 0 && !ec)
            return true;
    return false;
}

// error must be empty on entry, since any text found in it after a read counts as a failure.
bool PrefsFileCopy::Make(const std::string& path, bool withLogs, std::string& error) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "hw-prefs-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        error = "cannot make a folder for a copy: " + std::string(std::strerror(errno));
        return false;
    }
    folder_ = pattern;
    file_.clear();
    log_.clear();
    // The file keeps its name and the logs add their suffixes to it, so SQLite finds them when it
    // opens the copy.
    const std::string copy = folder_ + "/" + fs::path(path).filename().string();

    // The file changes only when a checkpoint copies its log into it; read around the log.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::optional<std::string> before = ReadAll(path, error);
        if (!error.empty()) return false;
        std::array<std::optional<std::string>, kLogs.size()> logs;
        if (withLogs)
            for (size_t i = 0; i < kLogs.size(); ++i) {
                logs[i] = ReadAll(path + kLogs[i], error);
                if (!error.empty()) return false;
            }
        // Without logs there is nothing to read around, so the first attempt settles it.
        std::optional<std::string> after = withLogs ? ReadAll(path, error) : before;
        if (!error.empty()) return false;
        if (before != after) continue;
        if (!WriteAll(copy, before.value_or(std::string()), error)) return false;
        for (size_t i = 0; i < kLogs.size(); ++i)
            if (logs[i] && !WriteAll(copy + kLogs[i], *logs[i], error)) return false;
        if (logs[0]) log_ = std::move(*logs[0]);
        file_ = copy;
        return true;
    }
    error = "the file kept changing while it was copied";
    return false;
}

bool PrefsFileCopy::KeepBeside(const std::string& path, const std::string& suffix, std::string& error) {
    static constexpr std::array<const char*, 4> kParts{"", "-wal", "-shm", "-journal"};
    std::error_code ec;
    for (const char* part : kParts) {
        // With suffix ".bak", "prefs.db-wal" goes to "prefs.db.bak-wal": the part comes last,
        // where SQLite looks for the log of "prefs.db.bak".
        const std::string from = path + part, to = path + suffix + part;
        std::optional<std::string> bytes = ReadAll(from, error);
        if (!error.empty()) return false;
        if (!bytes) {
            fs::remove(to, ec);  // an earlier copy's part that this one does not have
            continue;
        }
        if (!WriteAll(to, *bytes, error)) return false;
    }
    return true;
}

}  // namespace hw
