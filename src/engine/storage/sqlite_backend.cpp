// The SQLite store: one table, one transaction per commit, the journal folded in on request.
//
// Measured on SQLite 3.40: WAL with synchronous=NORMAL commits in about 20 us, and an automatic
// checkpoint stalls one commit for milliseconds, so automatic checkpoints are off and the game
// checkpoints at quiet moments. NORMAL may lose the last commits on a power cut, never a
// transaction's half: that is the promise a purchase needs.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/preference_backend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;

// The value's column type follows `type`: ints and float bit patterns are INTEGER, texts TEXT.
// Floats go in as their 32-bit pattern because SQLite turns a NaN into NULL and REAL columns
// may fold -0.0 into 0.
constexpr const char* kCreateSchema = R"sql(
BEGIN;
CREATE TABLE prefs (
    key   TEXT PRIMARY KEY NOT NULL,
    type  TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),
    value NOT NULL CHECK (typeof(value) = CASE type WHEN 'text' THEN 'text' ELSE 'integer' END)
) WITHOUT ROWID;
PRAGMA user_version = 1;
COMMIT;
)sql";

constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

/// Why a file could not be opened. `damaged` means the file's content is the problem (not a
/// database, corrupt, foreign schema) and moving it aside will help; `busy` means another
/// connection holds a lock on it, which a retry may outlast. Anything else (an I/O error, a full
/// disk, no permission, no memory) is neither the file's fault nor cured by moving it.
struct OpenError {
    std::string message;
    bool damaged = true;
    bool busy = false;
};

bool isContentProblem(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
        case SQLITE_ERROR:  // a statement of ours that the file's tables do not fit
            return true;
        default:
            return false;
    }
}

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

OpenError sqlError(sqlite3* db, std::string_view doing) {
    int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    std::string what = db ? sqlite3_errmsg(db) : "out of memory";
    return {fmt::format("{}: {} (code {})", doing, what, code), isContentProblem(code), isBusy(code)};
}

std::string_view columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string_view(text, sqlite3_column_bytes(s, column)) : std::string_view{};
}

/// A report of SQLite's on one log line, cut short: a damaged file can list every page.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    if (text.size() > 160) text = text.substr(0, 160) + "...";
    return text;
}

/// A row as this game writes it, or nothing when the row cannot be ours.
std::optional<PreferenceValue> decodeValue(sqlite3_stmt* s) {
    std::string_view type = columnText(s, 1);
    int storage = sqlite3_column_type(s, 2);
    if (type == "text" && storage == SQLITE_TEXT) return std::string(columnText(s, 2));
    if (storage != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (type == "int" && v >= INT32_MIN && v <= INT32_MAX) return static_cast<std::int32_t>(v);
    if (type == "float" && v >= 0 && v <= UINT32_MAX) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(v));
    }
    return std::nullopt;
}

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step that follows.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

class SqliteBackend final : public PreferenceBackend {
public:
    /// Opens the file, checks it is ours and whole, and reads every row.
    static std::unique_ptr<SqliteBackend> tryOpen(const fs::path& file, OpenError& error);
    ~SqliteBackend() override { close(); }

    PreferenceMap loadAll() override { return std::move(loaded_); }
    bool commit(const PreferenceBatch& batch) override;
    bool checkpoint() override;
    void close() override;

private:
    std::optional<OpenError> inspect(bool& fresh);
    std::optional<OpenError> configure();
    std::optional<OpenError> createSchema();
    std::optional<OpenError> prepareStatements();
    std::optional<OpenError> readAll();
    std::optional<std::string> queryText(const char* sql);
    bool exec(const char* sql);
    bool runStep(sqlite3_stmt* s);
    bool apply(const std::string& key, const std::optional<PreferenceValue>& value);

    sqlite3* db_ = nullptr;
    Statement upsert_, delete_, deleteAll_;
    PreferenceMap loaded_;
    bool failing_ = false;
};

std::unique_ptr<SqliteBackend> SqliteBackend::tryOpen(const fs::path& file, OpenError& error) {
    auto backend = std::unique_ptr<SqliteBackend>(new SqliteBackend());
    int rc =
        sqlite3_open_v2(file.c_str(), &backend->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlError(backend->db_, "open");
        return nullptr;
    }
    sqlite3_extended_result_codes(backend->db_, 1);
    sqlite3_busy_timeout(backend->db_, 100);  // milliseconds; only another process could lock
    // Reading comes before anything that writes, so a file that turns out not to be ours is
    // moved aside exactly as it was found. The first step that fails says what is wrong.
    bool fresh = false;
    std::optional<OpenError> failed = backend->inspect(fresh);
    if (!failed && !fresh) failed = backend->readAll();
    if (!failed) failed = backend->configure();
    if (!failed && fresh) failed = backend->createSchema();
    if (!failed) failed = backend->prepareStatements();
    if (failed) {
        error = *failed;
        return nullptr;
    }
    return backend;
}

std::optional<OpenError> SqliteBackend::inspect(bool& fresh) {
    // The store is a few pages: a full structure check costs well under a millisecond and
    // catches a truncated or scribbled file before a later read trips over it.
    std::optional<std::string> check = queryText("PRAGMA quick_check");
    if (!check) return sqlError(db_, "quick check");
    if (*check != "ok") return OpenError{"quick check: " + oneLine(*check)};

    std::optional<std::string> version = queryText("PRAGMA user_version");
    std::optional<std::string> tables = queryText("SELECT count(*) FROM sqlite_schema");
    if (!version || !tables) return sqlError(db_, "schema");
    fresh = *version == "0" && *tables == "0";
    if (fresh || *version == std::to_string(kSchemaVersion)) return std::nullopt;
    return OpenError{fmt::format("schema version {} with {} table(s) is not a store of version {}", *version,
                                 *tables, kSchemaVersion)};
}

std::optional<OpenError> SqliteBackend::configure() {
    std::optional<std::string> mode = queryText("PRAGMA journal_mode = WAL");
    if (!mode) return sqlError(db_, "journal mode");
    if (*mode != "wal") return OpenError{fmt::format("journal mode stays '{}'", *mode)};
    if (!exec("PRAGMA synchronous = NORMAL") || !exec("PRAGMA wal_autocheckpoint = 0")) {
        return sqlError(db_, "settings");
    }
    return std::nullopt;
}

std::optional<OpenError> SqliteBackend::createSchema() {
    if (exec(kCreateSchema)) return std::nullopt;
    OpenError e = sqlError(db_, "create schema");
    exec("ROLLBACK");
    return e;
}

std::optional<OpenError> SqliteBackend::prepareStatements() {
    std::pair<Statement*, const char*> wanted[] = {
        {&upsert_, kUpsert}, {&delete_, kDelete}, {&deleteAll_, kDeleteAll}};
    for (auto& [statement, sql] : wanted) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            return sqlError(db_, "prepare");
        }
        statement->reset(raw);
    }
    return std::nullopt;
}

std::optional<OpenError> SqliteBackend::readAll() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &raw, nullptr) != SQLITE_OK) {
        return sqlError(db_, "read");
    }
    Statement select(raw);  // a table of the right name but other columns fails above
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::optional<PreferenceValue> value = decodeValue(raw);
        std::string key(columnText(raw, 0));
        // The schema's checks stop this game from writing such a row: someone else did.
        if (!value) return OpenError{fmt::format("row '{}' holds no value of its type", key)};
        loaded_.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) return sqlError(db_, "read");
    return std::nullopt;
}

std::optional<std::string> SqliteBackend::queryText(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    Statement s(raw);
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) return std::string();
    if (rc != SQLITE_ROW) return std::nullopt;
    return std::string(columnText(raw, 0));
}

bool SqliteBackend::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteBackend::runStep(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

bool SqliteBackend::apply(const std::string& key, const std::optional<PreferenceValue>& value) {
    if (!value) {
        bindText(delete_.get(), 1, key);
        return runStep(delete_.get());
    }
    sqlite3_stmt* s = upsert_.get();
    bindText(s, 1, key);
    if (const auto* i = std::get_if<std::int32_t>(&*value)) {
        sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&*value)) {
        sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
    } else {
        sqlite3_bind_text(s, 2, "text", -1, SQLITE_STATIC);
        bindText(s, 3, std::get<std::string>(*value));
    }
    return runStep(s);
}

bool SqliteBackend::commit(const PreferenceBatch& batch) {
    FAIL_IF(!db_, "preferences: commit after close", false);
    bool ok = exec("BEGIN IMMEDIATE");
    if (ok && batch.clearAll) ok = runStep(deleteAll_.get());
    for (size_t i = 0; ok && i < batch.changes.size(); ++i) {
        ok = apply(batch.changes[i].first, batch.changes[i].second);
    }
    if (ok && exec("COMMIT")) {
        failing_ = false;
        return true;
    }
    // A full disk fails every frame until there is room: say why once, not sixty times a second.
    if (!failing_) {
        log::error("preferences: commit failed: {} (code {})", sqlite3_errmsg(db_),
                   sqlite3_extended_errcode(db_));
    }
    failing_ = true;
    // An I/O error may already have rolled back; a failed COMMIT leaves the transaction open.
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return false;
}

bool SqliteBackend::checkpoint() {
    if (!db_) return false;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    log::warn("preferences: checkpoint failed: {} (code {})", sqlite3_errmsg(db_), rc);
    return false;
}

void SqliteBackend::close() {
    if (!db_) return;
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
}

/// "<file>.damaged-<n>" for the first n that names nothing yet.
std::optional<fs::path> freeAsideName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file.string() + ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ec) && !fs::exists(aside.string() + "-wal", ec)) return aside;
    }
    return std::nullopt;
}

/// Renames the file and its journal aside, so what the player had stays for a support request.
std::optional<fs::path> moveAside(const fs::path& file) {
    std::optional<fs::path> aside = freeAsideName(file);
    FAIL_IF(!aside, "preferences: too many damaged stores kept already", std::nullopt);
    std::error_code ec;
    fs::rename(file, *aside, ec);
    if (ec) {
        log::error("preferences: cannot move {} aside: {}", file.string(), ec.message());
        return std::nullopt;
    }
    // The journal belongs to the old file; the shared-memory index is rebuilt from it.
    fs::path wal = file.string() + "-wal";
    if (fs::exists(wal, ec)) fs::rename(wal, aside->string() + "-wal", ec);
    fs::remove(file.string() + "-shm", ec);
    return aside;
}

std::unique_ptr<PreferenceBackend> inMemoryInstead(const fs::path& file) {
    log::error("preferences: {} is not usable; this run keeps preferences in memory only", file.string());
    return std::make_unique<MemoryPreferenceBackend>();
}

/// How long a second copy of the game, or a store another program holds, is waited for at start.
constexpr auto kWaitForHolder = std::chrono::seconds(3);
constexpr auto kRetryEvery = std::chrono::milliseconds(50);

/// "<file>.lock", write-locked for as long as one process of the game has the store open. The
/// lock is the process's (fcntl): it ends when the process ends, however it ends, and a second
/// process of the game waits for it or refuses to start, instead of overwriting the first one's
/// progress with what it read at its own start.
class InstanceLock {
public:
    explicit InstanceLock(const fs::path& store) : path_(store.string() + ".lock") {}
    ~InstanceLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// True when taken; else the holder's process id in `holder` (0 when the file cannot be
    /// opened at all, which leaves the store unguarded rather than the game unplayable).
    bool tryTake(pid_t& holder) {
        if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            log::warn("preferences: no lock file {}: {}", path_.string(), std::strerror(errno));
            holder = 0;
            return true;
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(fd_, F_SETLK, &lock) == 0) return true;
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        holder = ::fcntl(fd_, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? probe.l_pid : 0;
        return false;
    }

private:
    fs::path path_;
    int fd_ = -1;
};

/// The SQLite store with the lock that keeps other processes of the game away from it.
class LockedSqliteBackend final : public PreferenceBackend {
public:
    LockedSqliteBackend(std::unique_ptr<InstanceLock> lock, std::unique_ptr<SqliteBackend> store)
        : lock_(std::move(lock)), store_(std::move(store)) {}
    ~LockedSqliteBackend() override { store_->close(); }  // the store closes before the lock goes

    PreferenceMap loadAll() override { return store_->loadAll(); }
    bool commit(const PreferenceBatch& batch) override { return store_->commit(batch); }
    bool checkpoint() override { return store_->checkpoint(); }
    void close() override { store_->close(); }

private:
    std::unique_ptr<InstanceLock> lock_;
    std::unique_ptr<SqliteBackend> store_;
};

/// Takes the instance lock, waiting a little for a holder that is about to quit.
std::unique_ptr<InstanceLock> takeInstanceLock(const fs::path& file) {
    auto lock = std::make_unique<InstanceLock>(file);
    auto giveUp = std::chrono::steady_clock::now() + kWaitForHolder;
    pid_t holder = 0;
    while (!lock->tryTake(holder)) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            log::error(
                "preferences: {} is in use by another running copy of the game (process {}); close it "
                "and start again",
                file.string(), holder);
            return nullptr;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
    return lock;
}

/// Opens the store, retrying while another program holds SQLite's lock on it: a store that is
/// there but cannot be read now must not be shown (or later overwritten) as an empty one.
std::unique_ptr<SqliteBackend> openRetryingWhileBusy(const fs::path& file, OpenError& error) {
    auto giveUp = std::chrono::steady_clock::now() + kWaitForHolder;
    for (;;) {
        if (auto backend = SqliteBackend::tryOpen(file, error)) return backend;
        if (!error.busy || std::chrono::steady_clock::now() >= giveUp) return nullptr;
        std::this_thread::sleep_for(kRetryEvery);
    }
}

std::unique_ptr<PreferenceBackend> withLock(std::unique_ptr<InstanceLock> lock,
                                            std::unique_ptr<SqliteBackend> store) {
    return std::make_unique<LockedSqliteBackend>(std::move(lock), std::move(store));
}

}  // namespace

std::unique_ptr<PreferenceBackend> openSqlitePreferences(const fs::path& file) {
    std::error_code ec;
    // Only a regular file (or none yet) can be our store: a folder, a pipe or a device at the path
    // is someone else's, and is neither opened nor moved.
    fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        log::error("preferences: {} is not a regular file; it is left alone", file.string());
        return inMemoryInstead(file);
    }
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    std::unique_ptr<InstanceLock> lock = takeInstanceLock(file);
    if (!lock) return nullptr;
    OpenError error;
    if (auto backend = openRetryingWhileBusy(file, error))
        return withLock(std::move(lock), std::move(backend));
    log::error("preferences: cannot open {}: {}", file.string(), error.message);
    if (!error.damaged && !fs::exists(fs::symlink_status(file, ec))) return inMemoryInstead(file);
    if (!error.damaged) {
        // Held, or not readable now (a full disk, an I/O error): the progress in it is the
        // player's, so the game does not start as a new player over it.
        log::error("preferences: {} is there but cannot be read now; not starting without it", file.string());
        return nullptr;
    }
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return inMemoryInstead(file);

    std::optional<fs::path> aside = moveAside(file);
    if (!aside) return inMemoryInstead(file);
    log::error("preferences: moved the damaged store to {}; starting with defaults", aside->string());
    if (auto backend = SqliteBackend::tryOpen(file, error))
        return withLock(std::move(lock), std::move(backend));
    log::error("preferences: cannot make a new store at {}: {}", file.string(), error.message);
    return inMemoryInstead(file);
}

}  // namespace engine
