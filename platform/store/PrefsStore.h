#pragma once
// Saved settings: small named values (int, float, string) kept in one SQLite
// file between runs.
//
// What a caller can rely on:
// - A Set is seen by every later Get at once; nothing touches the disk until Save().
// - Save() writes every pending change in one transaction (WAL, synchronous=FULL).
//   When it returns true the changes survive a crash or power loss; when it
//   returns false they stay pending, so a later Save() can retry.
// - A value reads back only as the kind it was written as; any other kind, or a
//   missing key, gives the caller's default.
// - Keys and values are arbitrary bytes of any length; they never become SQL text.
// - Open() never fails. A file that is not a valid store is moved aside (renamed
//   with a timestamp, with its -wal/-shm, never deleted), a warning is logged and
//   a fresh store takes its place.
// - A log beside the file (left by a crash, or put there) is tried on copies before
//   SQLite may replay it into the file. The file's own log is replayed (what was
//   there before is kept once as path.before-replay[-wal]); one that belongs to
//   another database, even another store of the game, is moved aside alone and
//   the file opens as it was; a file that reads neither way is moved aside with
//   its log, both byte for byte as they were. When the file cannot be written at all (folder
//   cannot be made, file read-only, disk gone) one error is logged and the store
//   keeps working from memory: SavingEnabled() is false and Save() returns false.
// - Dropping a store saves what is still pending.
// - NaN floats are refused (SQLite cannot keep them); the old value stays.
// - While a store is open, its file is this process's alone: a store opened on it
//   by another process waits a second for it, then reads what it holds from a
//   copy and plays on that with saving off, saying so (the file is never written
//   nor moved aside). Stores opened on one file in this process share it;
//   each starts from what the others have saved.
// - Calls are safe from any thread. No exception leaves this class.

#include <memory>
#include <string>
#include <vector>

namespace hw {

class PrefsStore {
public:
    // Loads the whole store at path, creating its folder and file when missing.
    static std::unique_ptr<PrefsStore> Open(const std::string& path);
    // A store that lives in memory only; Save() always returns false.
    static std::unique_ptr<PrefsStore> OpenInMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    // A setting with a range: a saved value that is not finite or lies outside
    // [min, max] reads as def, and is reported once for the key.
    float GetFloat(const std::string& key, float def, float min, float max) const;
    std::string GetString(const std::string& key, std::string def = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    // Every key held, sorted.
    std::vector<std::string> Keys() const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool Save();
    bool SavingEnabled() const;
    bool HasPendingChanges() const;
    // Empty for a store that lives in memory only.
    std::string Path() const;

private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hw
