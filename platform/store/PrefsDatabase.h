#pragma once
// The SQLite file behind PrefsStore: checks that a file really is a settings
// store, loads it, and writes batches of changes in one transaction.
// Used by PrefsStore only; it keeps no values of its own.

#include <string>
#include <vector>

#include "platform/store/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hw {

class PrefsDatabase {
public:
    enum class OpenResult {
        Ready,        // loaded and writable
        Damaged,      // the file is not a valid store: move it aside and retry
        Unavailable,  // the file may be fine but cannot be used for writing
    };

    struct Change {
        const std::string* key;
        const PrefValue* value;  // null: delete the key
    };

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Fills values with what the file holds (even when it ends up Unavailable,
    // so a read-only store still has the player's settings). Sets error on failure.
    OpenResult Open(const std::string& path, PrefMap& values, std::string& error);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // One transaction: empties the table first when clearAll, then applies changes.
    bool Commit(bool clearAll, const std::vector<Change>& changes, std::string& error);

    // Renames path and its -wal/-shm/-journal to path.corrupt-<UTC time>[-n].
    // Returns the new name of path, or empty (with error set) when it could not.
    static std::string MoveAside(const std::string& path, std::string& error);

private:
    int Exec(const char* sql);
    int QueryInt(const char* sql, int& out);
    int Load(PrefMap& values);
    // Reads the values through a read-only connection (the file's folder cannot be
    // written, so the usual open cannot even read); leaves the database closed.
    void LoadReadOnly(const std::string& path, PrefMap& values);
    std::string LastError(int rc) const;
    void ResetStatements();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace hw
