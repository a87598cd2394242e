#include "platform/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <type_traits>

#include "platform/log/Debug.h"

namespace hw {
namespace {

// Marks the file as ours, so a database some other program left at the path
// is moved aside rather than written into.
constexpr int kApplicationId = 0x48575052;  // "HWPR"
constexpr int kSchemaVersion = 1;
// Long enough to wait out another instance of the game saving, short enough
// that a stuck one does not freeze this one.
constexpr int kBusyTimeoutMs = 1000;

// The kind column holds the PrefValue alternative's index.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<kInt, PrefValue>, int> &&
              std::is_same_v<std::variant_alternative_t<kFloat, PrefValue>, float> &&
              std::is_same_v<std::variant_alternative_t<kString, PrefValue>, std::string>);

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK(kind IN (0, 1, 2)),"
    "  value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1213681746;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1213681746 && kSchemaVersion == 1, "keep kCreateSchema in step");

// Only these codes say the bytes themselves are bad. Anything else (locked,
// I/O error, no permission) may pass, and must never cost the player the file.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool PathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found &&
           !ec;
}

// True for a missing or empty file too: SQLite makes a fresh store of those.
bool HasSqliteHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    std::array<char, sizeof(kMagic)> header{};
    if (in) in.read(header.data(), static_cast<std::streamsize>(header.size()));
    auto got = in.gcount();
    return got == 0 || (got == static_cast<std::streamsize>(header.size()) &&
                        std::memcmp(header.data(), kMagic, header.size()) == 0);
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
    return text.data();
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// The path as a file: URI, for opening with URI parameters.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    static const char* kHex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text, int& rc) {
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

PrefsDatabase::~PrefsDatabase() {
    Close();
}

void PrefsDatabase::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteOne_);
    sqlite3_finalize(deleteAll_);
    upsert_ = deleteOne_ = deleteAll_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::string PrefsDatabase::LastError(int rc) const {
    std::string text = sqlite3_errstr(rc);
    if (db_) {
        std::string detail = sqlite3_errmsg(db_);
        if (detail != text) text += " (" + detail + ")";
    }
    return text;
}

int PrefsDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int PrefsDatabase::QueryInt(const char* sql, int& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, PrefMap& values,
                                              std::string& error) {
    Close();
    values.clear();
    auto fail = [&](int rc, const std::string& what) {
        error = what + ": " + LastError(rc);
        Close();
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    // Told apart before SQLite sees it: SQLite would start recovering a -wal
    // left beside the garbage and rewrite the very files that are kept.
    if (!HasSqliteHeader(path)) {
        error = "not an SQLite file";
        return OpenResult::Damaged;
    }

    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    int appId = 0, version = 0, tables = 0;
    if ((rc = QueryInt("PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt("PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt("SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK) {
        OpenResult result = fail(rc, "cannot read");
        // A write-ahead store in a folder that cannot be written still holds the
        // player's settings: read them without the shared-memory file. A store
        // another process holds locked is left alone: it may be mid-write.
        int primary = rc & 0xff;
        if (result == OpenResult::Unavailable && primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
            LoadReadOnly(path, values);
        return result;
    }

    bool fresh = appId == 0 && tables == 0;
    if (!fresh) {
        int columnsOk = 0;
        rc = QueryInt(
            "SELECT group_concat(name, ',') = 'key,kind,value' FROM "
            "(SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
            columnsOk);
        if (rc != SQLITE_OK) return fail(rc, "cannot read");
        if (appId != kApplicationId || version != kSchemaVersion || !columnsOk) {
            error = "not a settings store of this game (application id " + std::to_string(appId) +
                    ", version " + std::to_string(version) + ")";
            Close();
            return OpenResult::Damaged;
        }
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
        std::string verdict;
        if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
            verdict = ColumnText(check, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_OK) return fail(rc, "cannot check");
        if (verdict != "ok") {
            error = "damaged: " + verdict;
            Close();
            return OpenResult::Damaged;
        }
        if ((rc = Load(values)) != SQLITE_OK) return fail(rc, "cannot load");
    }

    // Past this point the file is known good: failures only turn saving off.
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode, nullptr);
    std::string journal;
    if (rc == SQLITE_OK && (rc = sqlite3_step(mode)) == SQLITE_ROW) {
        journal = ColumnText(mode, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(mode);
    if (rc == SQLITE_OK && journal != "wal") rc = SQLITE_READONLY;
    if (rc != SQLITE_OK) return fail(rc, "cannot switch to write-ahead logging");
    // A save is one small transaction. Checkpointing every few saves keeps the
    // write-ahead log short, so it is rewritten in place and a save's fsync is
    // not also growing the file; the limit keeps a large save from leaving it
    // long, without cutting it back to nothing.
    if ((rc = Exec("PRAGMA synchronous = FULL")) != SQLITE_OK ||
        (rc = Exec("PRAGMA wal_autocheckpoint = 32")) != SQLITE_OK ||
        (rc = Exec("PRAGMA journal_size_limit = 262144")) != SQLITE_OK)
        return fail(rc, "cannot configure");
    if (fresh && (rc = Exec(kCreateSchema)) != SQLITE_OK) {
        std::string why = LastError(rc);
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        error = "cannot create the table: " + why;
        Close();
        return OpenResult::Unavailable;
    }

    const char* upsertSql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
    if ((rc = sqlite3_prepare_v2(db_, upsertSql, -1, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &deleteOne_,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot prepare");
    return OpenResult::Ready;
}

void PrefsDatabase::LoadReadOnly(const std::string& path, PrefMap& values) {
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        Close();
        std::string uri = FileUri(path) + query;
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            Close();
            continue;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        int appId = 0, version = 0;
        PrefMap read;
        if (QueryInt("PRAGMA application_id", appId) == SQLITE_OK &&
            QueryInt("PRAGMA user_version", version) == SQLITE_OK && appId == kApplicationId &&
            version == kSchemaVersion && Load(read) == SQLITE_OK) {
            values = std::move(read);
            Debug::LogWarning("Settings store: read '" + path + "' without writing to it");
            break;
        }
    }
    Close();
}

int PrefsDatabase::Load(PrefMap& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key = ColumnText(stmt, 0);
        int type = sqlite3_column_type(stmt, 2);
        switch (sqlite3_column_int(stmt, 1)) {
            case kInt: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                if (type == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX)
                    values.insert_or_assign(std::move(key), static_cast<int>(v));
                else
                    ++skipped;
                break;
            }
            case kFloat:
                if (type == SQLITE_FLOAT)
                    values.insert_or_assign(std::move(key),
                                            static_cast<float>(sqlite3_column_double(stmt, 2)));
                else
                    ++skipped;
                break;
            case kString:
                if (type == SQLITE_TEXT)
                    values.insert_or_assign(std::move(key), ColumnText(stmt, 2));
                else
                    ++skipped;
                break;
            default:
                ++skipped;
        }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    // Someone edited the file by hand; keep the rest rather than lose it all.
    if (skipped > 0)
        Debug::LogWarning("Settings store: skipped " + std::to_string(skipped) +
                          " entries of an unknown kind");
    return rc;
}

void PrefsDatabase::ResetStatements() {
    for (sqlite3_stmt* stmt : {upsert_, deleteOne_, deleteAll_}) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
}

bool PrefsDatabase::Commit(bool clearAll, const std::vector<Change>& changes, std::string& error) {
    if (!db_) {
        error = "not open";
        return false;
    }
    int rc = Exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && clearAll) {
        rc = sqlite3_step(deleteAll_);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(deleteAll_);
    }
    for (const Change& change : changes) {
        if (rc != SQLITE_OK) break;
        sqlite3_stmt* stmt = change.value ? upsert_ : deleteOne_;
        BindText(stmt, 1, *change.key, rc);
        if (change.value && rc == SQLITE_OK) {
            const PrefValue& v = *change.value;
            rc = sqlite3_bind_int(stmt, 2, static_cast<int>(v.index()));
            if (rc == SQLITE_OK) {
                if (const int* i = std::get_if<int>(&v))
                    rc = sqlite3_bind_int(stmt, 3, *i);
                else if (const float* f = std::get_if<float>(&v))
                    rc = sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
                else
                    BindText(stmt, 3, std::get<std::string>(v), rc);
            }
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_OK) rc = Exec("COMMIT");
    if (rc == SQLITE_OK) return true;

    error = LastError(rc);
    ResetStatements();
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    return false;
}

std::string PrefsDatabase::MoveAside(const std::string& path, std::string& error) {
    static constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};
    auto taken = [](const std::string& name) {
        if (PathExists(name)) return true;
        for (const char* suffix : kCompanions)
            if (PathExists(name + suffix)) return true;
        return false;
    };
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    if (PathExists(path)) {
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            error = "cannot rename '" + path + "': " + ec.message();
            return {};
        }
    }
    // A stale log left beside a fresh file would be replayed into it.
    for (const char* suffix : kCompanions) {
        if (!PathExists(path + suffix)) continue;
        std::filesystem::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "cannot rename '" + path + suffix + "': " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace hw
