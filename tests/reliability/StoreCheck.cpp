/*
 * Looks at a settings store from two sides. DumpStore reads the file directly through SQLite in a
 * fixed order: open, integrity check, then the rows. It returns at the first step that fails, with
 * the reason in error and opened still false. GameAcceptsStore goes through the game's own
 * PrefsStore and then searches the folder for a file set aside as damaged.
 */
#include "tests/reliability/StoreCheck.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/store/PrefsStore.h"

namespace reliability {

StoreDump DumpStore(const std::string& path) {
    StoreDump dump;
    if (!std::filesystem::exists(path)) {
        dump.error = "no file";
        return dump;
    }
    sqlite3* db = nullptr;
    // Without the create flag SQLite makes no new file here. A failed open can still hand back a
    // handle, so it is closed too, after its message has been read.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        dump.error = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return dump;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* stmt = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (verdict != "ok") {
        dump.error = "integrity check: " + (verdict.empty() ? sqlite3_errmsg(db) : verdict);
        sqlite3_close(db);
        return dump;
    }
    // Strings (kind 2) come back as they are; numbers go through quote() and so are compared as
    // text.
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, CASE kind WHEN 2 THEN value ELSE quote(value) END FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A store that was never written has no table yet.
        dump.opened = true;
        sqlite3_close(db);
        return dump;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Taking the byte count from SQLite keeps text with zero bytes inside whole. An empty or
        // NULL column gives a null pointer and becomes an empty string.
        auto text = [&](int col) {
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, col));
            return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, col)))
                         : std::string();
        };
        dump.values[text(0)] = {sqlite3_column_int(stmt, 1), text(2)};
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) dump.error = std::string("reading: ") + sqlite3_errmsg(db);
    else dump.opened = true;
    sqlite3_close(db);
    return dump;
}

bool GameAcceptsStore(const std::string& folder, std::string& why) {
    std::string path = folder + "/prefs.sqlite";
    {
        // The inner block lets go of the store before the folder is listed.
        auto store = hw::PrefsStore::Open(path);
        if (!store->SavingEnabled()) {
            why = "the game's open turned saving off";
            return false;
        }
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            why = "the game moved the store aside as damaged: " + entry.path().string();
            return false;
        }
    return true;
}

}  // namespace reliability
