#include "platform/store/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/log/Debug.h"
#include "platform/store/PrefsFileCopy.h"

namespace hw {
namespace {

// Marks the file as ours, so a database some other program left at the path
// is moved aside rather than written into.
constexpr int kApplicationId = 0x48575052;  // "HWPR"
constexpr int kSchemaVersion = 1;
// Long enough to wait out another instance of the game saving, short enough
// that a stuck one does not freeze this one.
constexpr int kBusyTimeoutMs = 1000;
// A save changes one page or two. Small pages make its log frame (the page and a
// 24-byte header) mostly fit one disk block: 4 KiB ones always straddle two, and
// measured 10-15% slower to write and sync.
constexpr int kPageSize = 1024;

// A save is one small transaction. Checkpointing every few dozen saves keeps the
// write-ahead log short (64 KiB), so it is rewritten in place and a save's fsync is
// not also growing the file. A checkpoint costs three more syncs (the log, the file,
// the log's new header): every 64 saves rather than 32 measured 5-10% off a save,
// for a session's first 64 saves growing the log instead of its first 32.
constexpr int kCheckpointFrames = 64;
// What the stamp says of a log whose first salt is not known yet: the one this
// session began (its nonce tells it from an earlier one's).
constexpr sqlite3_int64 kLogNotYetKnown = -1;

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

// The store's stamp: which store this is (id, made once) and which write-ahead log
// its last commits went to (the log's first salt, which SQLite raises by one each
// time the log begins again). A log that replays another database, even another
// store of this game, is told by it before SQLite may write it into the file.
constexpr const char* kCreateStamp =
    "CREATE TABLE IF NOT EXISTS stamp(id INTEGER NOT NULL, log INTEGER NOT NULL,"
    " nonce INTEGER NOT NULL)";
constexpr const char* kWriteStamp =
    "INSERT OR REPLACE INTO stamp(rowid, id, log, nonce) VALUES(1, ?1, ?2, ?3)";

struct Stamp {
    sqlite3_int64 id = 0;
    sqlite3_int64 log = kLogNotYetKnown;
    sqlite3_int64 nonce = 0;
};

sqlite3_int64 RandomId() {
    sqlite3_int64 v = 0;
    sqlite3_randomness(sizeof v, &v);
    return v;
}

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The first salt of a write-ahead log's header; none when the bytes are no log.
std::optional<std::uint32_t> LogSalt(const unsigned char* header, size_t size) {
    if (size < 32) return std::nullopt;
    std::uint32_t magic = BigEndian32(header);
    if (magic != 0x377f0682 && magic != 0x377f0683) return std::nullopt;
    return BigEndian32(header + 16);
}

std::optional<std::uint32_t> LogSaltOfFile(const std::string& logPath) {
    int fd = ::open(logPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::array<unsigned char, 32> header{};
    ssize_t got = pread(fd, header.data(), header.size(), 0);
    ::close(fd);
    return got > 0 ? LogSalt(header.data(), static_cast<size_t>(got)) : std::nullopt;
}

// True when another process holds SQLite's lock bytes on the file: it is using the
// store now, and its files must not be moved.
bool HeldElsewhere(const std::string& path) {
    // Closing a descriptor drops every lock this process holds on the file; the
    // callers come here only when no connection of this process has it open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0x40000000;  // SQLite's pending, reserved and shared lock bytes
    probe.l_len = 512 + 2;
    bool held = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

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

void BindText(sqlite3_stmt* stmt, int index, const std::string& text, int& rc) {
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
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

// Steps a prepared statement that returns no rows, leaving it ready for the next use.
int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string LastError(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        std::string detail = sqlite3_errmsg(db);
        if (detail != text) text += " (" + detail + ")";
    }
    return text;
}

// A double past the float range would not convert (the cast is undefined): it
// reads as the infinity it rounds towards, which a setting's range refuses.
float ToFloat(double d) {
    if (d > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// What a read passed over: rows the game never writes.
struct Skipped {
    int rows = 0;
    std::string firstKey;
    int blobKeys = 0;  // keys stored as BLOBs (the game writes TEXT)
};

// Reads every row. A key stored both as TEXT and as a BLOB of the same bytes reads
// as the TEXT one, which is the form the game writes.
int Load(sqlite3* db, PrefMap& values, Skipped& skipped) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT key, kind, value, typeof(key) = 'text' FROM prefs ORDER BY typeof(key) = 'text'", -1,
        &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key = ColumnText(stmt, 0);
        if (!sqlite3_column_int(stmt, 3)) ++skipped.blobKeys;
        int type = sqlite3_column_type(stmt, 2);
        bool kept = false;
        if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
            switch (sqlite3_column_int64(stmt, 1)) {
                case kInt: {
                    sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                    kept = type == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX;
                    if (kept) values.insert_or_assign(key, static_cast<int>(v));
                    break;
                }
                case kFloat:
                    kept = type == SQLITE_FLOAT;
                    if (kept) values.insert_or_assign(key, ToFloat(sqlite3_column_double(stmt, 2)));
                    break;
                case kString:
                    kept = type == SQLITE_TEXT;
                    if (kept) values.insert_or_assign(key, ColumnText(stmt, 2));
                    break;
                default:
                    break;
            }
        }
        if (!kept && skipped.rows++ == 0) skipped.firstKey = std::move(key);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return rc;
}

int Load(sqlite3* db, PrefMap& values) {
    Skipped skipped;
    return Load(db, values, skipped);
}

// Someone edited the file by hand: the rest is kept rather than lost with those rows.
void ReportSkipped(const std::string& path, const Skipped& skipped) {
    if (skipped.rows == 0) return;
    std::string key = skipped.firstKey.size() > 60 ? skipped.firstKey.substr(0, 60) + "..." : skipped.firstKey;
    Debug::LogWarning("Settings store '" + path + "': skipped " + std::to_string(skipped.rows) +
                      (skipped.rows == 1 ? " entry" : " entries") + " of an unknown kind (the first: '" + key +
                      "'); the rest is kept");
}

// Makes every key TEXT, the form the game reads and writes: a BLOB beside the same
// key in TEXT goes, one alone becomes TEXT. Rows of an unknown kind are left as they are.
void KeysAsText(sqlite3* db, const std::string& path) {
    int rc = Exec(db,
                  "BEGIN IMMEDIATE;"
                  "DELETE FROM prefs WHERE typeof(key) != 'text' AND CAST(key AS TEXT) IN"
                  " (SELECT key FROM prefs WHERE typeof(key) = 'text');"
                  "UPDATE prefs SET key = CAST(key AS TEXT) WHERE typeof(key) != 'text' AND kind IN (0, 1, 2);"
                  "COMMIT;");
    if (rc == SQLITE_OK) return;
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    Debug::LogWarning("Settings store '" + path + "': keys stored as BLOBs were left as they are (" +
                      LastError(db, rc) + ")");
}

// Rebuilds a store made with other pages (once: it is a few dozen kilobytes). The
// page size can change only outside write-ahead logging, and the rebuild runs
// under a rollback journal, so a crash in it leaves the old file. On failure the
// store keeps its pages.
void UseSmallPages(sqlite3* db, const std::string& path) {
    std::string mode;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        mode = ColumnText(stmt, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK && mode != "delete") rc = SQLITE_BUSY;
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA page_size = " + std::to_string(kPageSize));
    if (rc == SQLITE_OK) rc = Exec(db, "VACUUM");
    if (rc != SQLITE_OK)
        Debug::LogWarning("Settings store: kept the page size of '" + path + "' (" +
                          LastError(db, rc) + ")");
}

// What a connection found in its file.
struct Contents {
    PrefMap values;
    bool fresh = false;  // no table yet: SQLite makes a new store of it
    std::optional<Stamp> stamp;
    Skipped skipped;
};

std::optional<Stamp> ReadStamp(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<Stamp> stamp;
    if (sqlite3_prepare_v2(db, "SELECT id, log, nonce FROM stamp WHERE rowid = 1", -1, &stmt,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        stamp = Stamp{sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1),
                      sqlite3_column_int64(stmt, 2)};
    sqlite3_finalize(stmt);
    return stamp;
}

// Reads and checks a store through an open connection. Returns the SQLite code of
// the first step that failed (`what` says which), or SQLITE_OK; then `damage` is
// empty for a whole store and says what is wrong otherwise.
int Inspect(sqlite3* db, Contents& out, std::string& what, std::string& damage) {
    int appId = 0, version = 0, tables = 0;
    int rc;
    what = "cannot read";
    if ((rc = QueryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
        return rc;
    out.fresh = appId == 0 && tables == 0;
    if (out.fresh) return SQLITE_OK;
    int columnsOk = 0;
    rc = QueryInt(db,
                  "SELECT group_concat(name, ',') = 'key,kind,value' FROM "
                  "(SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
                  columnsOk);
    if (rc != SQLITE_OK) return rc;
    if (appId != kApplicationId || version != kSchemaVersion || !columnsOk) {
        damage = "not a settings store of this game (application id " + std::to_string(appId) +
                 ", version " + std::to_string(version) + ")";
        return SQLITE_OK;
    }
    // A row that breaks the table's own rules (an unknown kind, say) is one row the
    // load passes over, not a damaged file.
    sqlite3_stmt* check = nullptr;
    what = "cannot check";
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    while (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string line = ColumnText(check, 0);
        bool rowRule = line.rfind("CHECK constraint failed in prefs", 0) == 0 ||
                       line.rfind("NULL value in prefs.", 0) == 0;
        if (line != "ok" && !rowRule && verdict.empty()) verdict = line;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(check);
    if (rc != SQLITE_OK) return rc;
    if (!verdict.empty()) {
        damage = "damaged: " + verdict;
        return SQLITE_OK;
    }
    what = "cannot load";
    if ((rc = Load(db, out.values, out.skipped)) != SQLITE_OK) return rc;
    out.stamp = ReadStamp(db);
    return SQLITE_OK;
}

// Opens a copy (free to be written: a log is replayed into it) and reads it.
PrefsDatabase::OpenResult InspectCopy(const std::string& file, Contents& out, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string what = "cannot open", damage;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        rc = Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
        if (rc == SQLITE_OK) rc = Inspect(db, out, what, damage);
    }
    if (rc != SQLITE_OK) error = what + ": " + LastError(db, rc);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        return IsDamage(rc) ? PrefsDatabase::OpenResult::Damaged : PrefsDatabase::OpenResult::Unavailable;
    if (!damage.empty()) {
        error = damage;
        return PrefsDatabase::OpenResult::Damaged;
    }
    return PrefsDatabase::OpenResult::Ready;
}

// Reads the store at path, its log's commits included, from a copy: for a file
// this process cannot open or read in place.
bool ReadCopy(const std::string& path, PrefMap& values) {
    PrefsFileCopy copy;
    Contents found;
    std::string error;
    if (!copy.Make(path, true, error) ||
        InspectCopy(copy.file(), found, error) != PrefsDatabase::OpenResult::Ready) {
        Debug::LogWarning("Settings store: '" + path + "' could not be read either (" + error + ")");
        return false;
    }
    ReportSkipped(path, found.skipped);
    values = std::move(found.values);
    return true;
}

enum class LogVerdict {
    Own,        // the file's own log: an open replays it
    Foreign,    // replays another database: set it aside, the file is whole without it
    Damaged,    // the file does not read with its log or without it
    Unchecked,  // no copy could be made to tell
};

// Tells what the log beside path would do to it, on copies, before SQLite opens the
// real file. `changes` is set when the log holds commits the file alone lacks.
LogVerdict JudgeLog(const std::string& path, bool& changes, std::string& why) {
    changes = false;
    PrefsFileCopy withLog, alone;
    if (!withLog.Make(path, true, why) || !alone.Make(path, false, why))
        return LogVerdict::Unchecked;
    Contents replayed, file;
    std::string replayError, fileError;
    auto r = InspectCopy(withLog.file(), replayed, replayError);
    auto f = InspectCopy(alone.file(), file, fileError);
    const bool fileWhole = f == PrefsDatabase::OpenResult::Ready && !file.fresh;
    if (r != PrefsDatabase::OpenResult::Ready) {
        why = replayError;
        if (r == PrefsDatabase::OpenResult::Damaged)
            return fileWhole ? LogVerdict::Foreign : LogVerdict::Damaged;
        return LogVerdict::Unchecked;
    }
    changes = !fileWhole || replayed.values != file.values;
    if (!fileWhole || !file.stamp) return LogVerdict::Own;  // nothing to tell it by
    if (replayed.fresh) return why = "it empties the store", LogVerdict::Foreign;
    if (!replayed.stamp || replayed.stamp->id != file.stamp->id)
        return why = "it replays another store", LogVerdict::Foreign;
    // The stamp names this log, or the one before it (the log began again and the
    // first commit since has not said so yet), or a session that began in this log.
    const Stamp& s = *replayed.stamp;
    auto salt = LogSalt(reinterpret_cast<const unsigned char*>(withLog.log().data()), withLog.log().size());
    bool named = salt && (s.log == *salt || ((s.log + 1) & 0xffffffff) == *salt);
    bool begunHere = s.log == kLogNotYetKnown && s.nonce != file.stamp->nonce;
    if (!named && !begunHere) return why = "it was not written by this store", LogVerdict::Foreign;
    return LogVerdict::Own;
}

// Which file a path names, so a second open of it in this process finds the first.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

}  // namespace

// One open file. Its mutex makes the transactions of every store sharing it take turns.
struct PrefsDatabase::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteOne = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* writeStamp = nullptr;
    FileId id;
    std::string logPath;
    Stamp stamp;
    // The log began again (or its salt was never read): the next save reads its salt.
    bool logBegan = true;
    int logFrames = 0;
    // A child forked from this process inherits the connection but not its locks: it opens its own.
    pid_t owner = getpid();
    std::mutex mutex;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        // In a forked child, closing would checkpoint the parent's file behind its back.
        if (owner != getpid()) return;
        for (sqlite3_stmt* stmt : {begin, commit, rollback, upsert, deleteOne, deleteAll, writeStamp})
            sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    // After every commit: checkpoints as SQLite's own automatic checkpoint would, and
    // notes when the log began again, which a shorter log than before shows.
    static int AfterCommit(void* self, sqlite3* db, const char* name, int frames) {
        auto* c = static_cast<Connection*>(self);
        if (frames < c->logFrames) c->logBegan = true;
        c->logFrames = frames;
        if (frames >= kCheckpointFrames)
            sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }

    int WriteStamp() {
        int rc = sqlite3_bind_int64(writeStamp, 1, stamp.id);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(writeStamp, 2, stamp.log);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(writeStamp, 3, stamp.nonce);
        if (rc == SQLITE_OK) rc = Run(writeStamp);
        sqlite3_clear_bindings(writeStamp);
        return rc;
    }
};

PrefsDatabase::~PrefsDatabase() {
    Close();
}

void PrefsDatabase::Close() {
    connection_.reset();
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, PrefMap& values,
                                              std::string& error) {
    Close();
    values.clear();
    // The connections open in this process; an open looks here first.
    static std::mutex openMutex;
    static std::vector<std::weak_ptr<Connection>> open;
    std::lock_guard files(openMutex);
    std::erase_if(open, [](const auto& weak) { return weak.expired(); });

    if (auto id = IdOf(path)) {
        for (const auto& weak : open) {
            std::shared_ptr<Connection> shared = weak.lock();
            if (!shared || !(shared->id == *id) || shared->owner != getpid()) continue;
            std::lock_guard lock(shared->mutex);
            PrefMap read;
            if (int rc = Load(shared->db, read); rc != SQLITE_OK) {
                error = "cannot load: " + LastError(shared->db, rc);
                return OpenResult::Unavailable;
            }
            values = std::move(read);
            connection_ = std::move(shared);
            return OpenResult::Ready;
        }
    }

    auto connection = std::make_shared<Connection>();
    OpenResult result = OpenConnection(path, *connection, values, error);
    if (result != OpenResult::Ready) return result;
    auto id = IdOf(path);
    if (!id) {
        error = "the file vanished as it was opened";
        return OpenResult::Unavailable;
    }
    connection->id = *id;
    open.push_back(connection);
    connection_ = std::move(connection);
    return OpenResult::Ready;
}

PrefsDatabase::OpenResult PrefsDatabase::OpenConnection(const std::string& path, Connection& c,
                                                        PrefMap& values, std::string& error) {
    auto fail = [&](int rc, const std::string& what) {
        error = what + ": " + LastError(c.db, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    // Told apart before SQLite sees it: SQLite would start recovering a -wal
    // left beside the garbage and rewrite the very files that are kept.
    if (!HasSqliteHeader(path)) {
        error = "not an SQLite file";
        return OpenResult::Damaged;
    }

    // A log beside the file is replayed into it by the first open, whatever database
    // wrote it: it is tried on copies first, and the file is opened only once known
    // to be whole with it, or without it.
    if (PrefsFileCopy::HasLog(path)) {
        bool changes = false;
        std::string why;
        LogVerdict verdict = JudgeLog(path, changes, why);
        if ((verdict == LogVerdict::Foreign || verdict == LogVerdict::Damaged) && HeldElsewhere(path)) {
            error = "another program is using it";
            return OpenResult::Unavailable;
        }
        if (verdict == LogVerdict::Damaged) {
            error = why;
            return OpenResult::Damaged;
        }
        if (verdict == LogVerdict::Foreign) {
            std::string moveError;
            std::string aside = MoveAside(path, moveError, true);
            if (aside.empty()) {
                error = "a log that is not its own lies beside it (" + why + ") and " + moveError;
                return OpenResult::Unavailable;
            }
            Debug::LogWarning("The log beside the settings file '" + path + "' is not its own (" + why +
                              "); moved it to '" + aside + "-wal' and kept the file as it was.");
        } else if (verdict == LogVerdict::Own && changes) {
            // What was there before SQLite replays the log into it, once.
            std::string keepError;
            if (!PrefsFileCopy::KeepBeside(path, ".before-replay", keepError))
                Debug::Log("Settings store: no copy kept before replaying its log (" + keepError + ")");
        }
    }

    // Reading a write-ahead store makes an empty log; one this open made goes with a
    // failed open, so what is moved aside is only what was there.
    const bool hadLog = PathExists(path + "-wal");
    struct LeaveNoLog {
        Connection& c;
        std::string log;
        bool had;
        bool keep = false;
        ~LeaveNoLog() {
            if (keep || had) return;
            sqlite3_close(c.db);
            c.db = nullptr;
            std::error_code ec;
            if (std::filesystem::file_size(log, ec) == 0 && !ec) std::filesystem::remove(log, ec);
        }
    } leaveNoLog{c, path + "-wal", hadLog};
    int rc =
        sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    // Until the file is known good, closing must not write what was read into it.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Set before the first read, so the write-ahead log's index lives in this
    // process rather than in a shared -shm file: a save then makes no lock calls,
    // which took more of its time than all of SQLite's own work.
    if ((rc = Exec(c.db, "PRAGMA locking_mode = EXCLUSIVE")) != SQLITE_OK)
        return fail(rc, "cannot configure");

    Contents found;
    std::string what, damage;
    if ((rc = Inspect(c.db, found, what, damage)) != SQLITE_OK) {
        OpenResult result = fail(rc, what);
        if (result == OpenResult::Unavailable) {
            const int primary = rc & 0xff;
            const std::string folder = std::filesystem::path(path).parent_path().string();
            if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
                error = "another program is using it: " + LastError(c.db, rc);
            else if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
                error = "its folder cannot be written: " + LastError(c.db, rc);
            sqlite3_close(c.db);
            c.db = nullptr;
            // Another copy of the game holding it, or a folder that cannot be written
            // (the log's commits then cannot even be read in place): what it holds is
            // read from a copy, and the player plays on it with saving off.
            ReadCopy(path, values);
        }
        return result;
    }
    if (!damage.empty()) {
        error = damage;
        return OpenResult::Damaged;
    }
    ReportSkipped(path, found.skipped);
    values = std::move(found.values);
    const bool fresh = found.fresh;

    // Past this point the file is known good: failures only turn saving off.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    int pageSize = 0;
    if (fresh) {
        if ((rc = Exec(c.db, "PRAGMA page_size = " + std::to_string(kPageSize))) != SQLITE_OK)
            return fail(rc, "cannot configure");
    } else if (QueryInt(c.db, "PRAGMA page_size", pageSize) == SQLITE_OK && pageSize != kPageSize) {
        UseSmallPages(c.db, path);
    }
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(c.db, "PRAGMA journal_mode = WAL", -1, &mode, nullptr);
    std::string journal;
    if (rc == SQLITE_OK && (rc = sqlite3_step(mode)) == SQLITE_ROW) {
        journal = ColumnText(mode, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(mode);
    if (rc == SQLITE_OK && journal != "wal") rc = SQLITE_READONLY;
    if (rc != SQLITE_OK) return fail(rc, "cannot switch to write-ahead logging");
    // The limit keeps a large save from leaving the log long, without cutting it
    // back to nothing.
    if ((rc = Exec(c.db, "PRAGMA synchronous = FULL")) != SQLITE_OK ||
        (rc = Exec(c.db, "PRAGMA journal_size_limit = 262144")) != SQLITE_OK)
        return fail(rc, "cannot configure");
    sqlite3_wal_hook(c.db, &Connection::AfterCommit, &c);
    if (fresh && (rc = Exec(c.db, kCreateSchema)) != SQLITE_OK) {
        error = "cannot create the table: " + LastError(c.db, rc);
        if (!sqlite3_get_autocommit(c.db)) Exec(c.db, "ROLLBACK");
        return OpenResult::Unavailable;
    }

    // Prepared once: a save runs only these, with nothing left to parse.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&c.begin, "BEGIN IMMEDIATE"},
        {&c.commit, "COMMIT"},
        {&c.rollback, "ROLLBACK"},
        {&c.upsert, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&c.deleteOne, "DELETE FROM prefs WHERE key = ?1"},
        {&c.deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements)
        if ((rc = sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) !=
            SQLITE_OK)
            return fail(rc, "cannot prepare");

    // The session's first commit stamps the store as begun in whatever log it writes.
    c.logPath = path + "-wal";
    c.stamp = {found.stamp ? found.stamp->id : RandomId(), kLogNotYetKnown, RandomId()};
    if ((rc = Exec(c.db, std::string("BEGIN IMMEDIATE;") + kCreateStamp)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(c.db, kWriteStamp, -1, SQLITE_PREPARE_PERSISTENT, &c.writeStamp,
                                 nullptr)) != SQLITE_OK ||
        (rc = c.WriteStamp()) != SQLITE_OK || (rc = Run(c.commit)) != SQLITE_OK) {
        OpenResult result = fail(rc, "cannot stamp");
        if (!sqlite3_get_autocommit(c.db)) Run(c.rollback);
        return result;
    }
    c.logBegan = true;
    leaveNoLog.keep = true;
    // After the stamp, so a crash before the next save still finds the log the store's own.
    if (found.skipped.blobKeys > 0) KeysAsText(c.db, path);
    return OpenResult::Ready;
}

bool PrefsDatabase::Commit(bool clearAll, const std::vector<Change>& changes, std::string& error) {
    if (!connection_) {
        error = "not open";
        return false;
    }
    Connection& c = *connection_;
    std::lock_guard lock(c.mutex);
    // Once a log, the stamp names it; the commit that began a log does not yet.
    std::optional<std::uint32_t> salt;
    if (c.logBegan) salt = LogSaltOfFile(c.logPath);
    const bool restamp = salt && c.stamp.log != *salt;
    int rc = Run(c.begin);
    if (rc == SQLITE_OK && clearAll) rc = Run(c.deleteAll);
    for (const Change& change : changes) {
        if (rc != SQLITE_OK) break;
        sqlite3_stmt* stmt = change.value ? c.upsert : c.deleteOne;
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
        if (rc == SQLITE_OK) rc = Run(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    const sqlite3_int64 stampedBefore = c.stamp.log;
    const bool logBegan = c.logBegan;
    if (rc == SQLITE_OK && restamp) {
        c.stamp.log = *salt;
        rc = c.WriteStamp();
    }
    // Cleared first: this very commit may begin the log again (AfterCommit says so).
    if (salt) c.logBegan = false;
    if (rc == SQLITE_OK) rc = Run(c.commit);
    if (rc == SQLITE_OK) return true;

    c.stamp.log = stampedBefore;
    c.logBegan = c.logBegan || logBegan;
    error = LastError(c.db, rc);
    for (sqlite3_stmt* stmt : {c.upsert, c.deleteOne, c.deleteAll, c.begin, c.commit, c.writeStamp}) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (!sqlite3_get_autocommit(c.db)) Run(c.rollback);
    return false;
}

std::string PrefsDatabase::MoveAside(const std::string& path, std::string& error, bool logsOnly) {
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
    if (!logsOnly && PathExists(path)) {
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
