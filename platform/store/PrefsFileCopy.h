#pragma once
// A byte-exact copy of a store's file, and of its write-ahead or rollback log when
// asked, in a private temporary folder that goes with the object. The store opens
// copies to learn what a file and its log hold before SQLite may touch the real
// ones (a log is replayed into its file on the first open), and to read a file it
// cannot open itself (another program holds it, or its folder cannot be written).

#include <string>

namespace hw {

class PrefsFileCopy {
public:
    PrefsFileCopy() = default;
    ~PrefsFileCopy();
    PrefsFileCopy(const PrefsFileCopy&) = delete;
    PrefsFileCopy& operator=(const PrefsFileCopy&) = delete;

    // Copies path (and path-wal, path-journal when withLogs). The file is read again
    // after its logs, and the copy made again if it changed meanwhile, so a copy of a
    // store another process is writing is still one moment of it. False with error.
    bool Make(const std::string& path, bool withLogs, std::string& error);

    // The copied file, to open; empty before Make succeeds.
    const std::string& file() const { return file_; }
    // The copied write-ahead log's bytes (empty when there was none).
    const std::string& log() const { return log_; }

    // True when path has a log beside it that an open would replay or roll back.
    static bool HasLog(const std::string& path);
    // Puts the bytes of path and its logs beside it under path + suffix (and the
    // logs' suffixes), replacing an earlier such copy. False with error.
    static bool KeepBeside(const std::string& path, const std::string& suffix, std::string& error);

private:
    std::string folder_;
    std::string file_;
    std::string log_;
};

}  // namespace hw
