#pragma once
// The SQLite file behind PrefsStore: checks that a file really is a settings
// store, loads it, and writes batches of changes in one transaction.
// Used by PrefsStore only; it keeps no values of its own.
//
// An open file is held locked by this process until the last PrefsDatabase on it
// closes: another process cannot read or write it meanwhile (its open reports the
// file Unavailable). Those opened on the same file in this process share one
// connection, so each sees what the others committed, one transaction at a time.

#include <memory>
#include <string>
#include <vector>

#include "platform/store/PrefValue.h"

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

    // One transaction: empties the table first when clearAll, then applies changes.
    bool Commit(bool clearAll, const std::vector<Change>& changes, std::string& error);

    // Renames path and its -wal/-shm/-journal (only those, when logsOnly) to
    // path.corrupt-<UTC time>[-n]. Returns the new name of path, or empty (with
    // error set) when it could not.
    static std::string MoveAside(const std::string& path, std::string& error, bool logsOnly = false);

private:
    struct Connection;
    static OpenResult OpenConnection(const std::string& path, Connection& c, PrefMap& values,
                                     std::string& error);

    std::shared_ptr<Connection> connection_;
};

}  // namespace hw
