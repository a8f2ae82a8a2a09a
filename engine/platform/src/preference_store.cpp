/*
 * Keeps typed preferences in an in-memory map backed by one SQLite table. Opening the store loads
 * every readable row into the map; after that getters read only the map, while setters and deletes
 * change the map first and then the table. A null db_ means the store works from memory alone, and
 * the writing methods return early on it. A file SQLite reports as corrupt or not a database is
 * moved aside once and replaced by a fresh one.
 */
#include "engine/platform/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// These numbers are stored in the kind column, so renumbering them would make existing rows load
// as another type.
enum class Kind { Int = 0, Float = 1, String = 2 };

bool IsBrokenFile(int code) {
    // Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xFF is 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Appends to the whole file name instead of replacing the extension, as SQLite does for its side
// files: "prefs.db" with "-wal" is "prefs.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// One statement with one text parameter; returns the SQLite result code.
int Run(sqlite3* db, const char* sql, std::string_view key = {}, bool bindKey = false) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    if (bindKey) sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    sqlite3_finalize(statement);
    // A finished statement ends in SQLITE_DONE, which is mapped to SQLITE_OK so that callers test
    // for a single success code.
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    // An error here is not handled separately: if the directory is missing, opening the database
    // fails and logs it.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (!OpenDatabase()) {
        // After a failed open, db_ tells the cause. Null means a failure such as a lock or a
        // missing permission, where the file must stay untouched; non-null means the content is
        // broken and the file may be replaced.
        if (db_ == nullptr) return;
        MoveAside();
        if (!OpenDatabase()) {
            LogError("PreferenceStore: cannot use " + file_.string() + "; preferences last for this run only");
            CloseDatabase();
        }
    }
}

PreferenceStore::~PreferenceStore() { CloseDatabase(); }

// Returns false in two states: with db_ closed for ordinary errors, or with db_ still open when
// the file is broken. The constructor relies on that difference, so a new failure path has to pick
// one of them.
bool PreferenceStore::OpenDatabase() {
    // A first attempt may have loaded some rows before it met the damage; they must not mix with
    // the fresh database.
    values_.clear();
    // SQLite reads the file lazily, so a file that is no database usually passes here and is
    // caught by the setup statements.
    int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        LogError("PreferenceStore: cannot open " + file_.string() + ": " + sqlite3_errstr(code));
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        CloseDatabase();
        return false;
    }
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL with a full sync: a commit is on disk when Set returns, and a kill mid-write leaves
    // the log's torn tail to be ignored on the next open.
    const char* setup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
    };
    for (const char* sql : setup) {
        code = Run(db_, sql);
        if (code != SQLITE_OK) {
            if (!IsBrokenFile(code)) {
                LogError(std::string("PreferenceStore: ") + sqlite3_errstr(code) + " in " + file_.string());
                CloseDatabase();
            }
            return false;
        }
    }
    return LoadAll();
}

// May be called repeatedly, since the pointer is reset. Statements must be finalized beforehand,
// or sqlite3_close refuses to close.
void PreferenceStore::CloseDatabase() {
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns false only for a broken file. After another error the store carries on with the rows
// read so far.
bool PreferenceStore::LoadAll() {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) return !IsBrokenFile(code);
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The byte count is asked for after the text, so it measures the UTF-8 form, and passing
        // it keeps any embedded zero bytes.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        // A row with an unknown kind matches no case and is left out of the map, though it stays
        // in the table.
        switch (static_cast<Kind>(sqlite3_column_int(statement, 1))) {
            case Kind::Int: values_[key] = sqlite3_column_int(statement, 2); break;
            case Kind::Float: values_[key] = static_cast<float>(sqlite3_column_double(statement, 2)); break;
            case Kind::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
                values_[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 2)));
                break;
            }
        }
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE || !IsBrokenFile(code);
}

void PreferenceStore::MoveAside() {
    // The connection has to let go of the file before it is renamed or removed.
    CloseDatabase();
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string suffix = ".broken-" + std::to_string(stamp);
    std::error_code ec;
    movedAside_ = WithSuffix(file_, suffix);
    std::filesystem::rename(file_, movedAside_, ec);
    if (ec) {
        std::filesystem::remove(file_, ec);
        // An empty path records that no copy was kept; the side file names and the log message
        // below depend on it.
        movedAside_.clear();
    }
    // A leftover log or shared-memory file must not stay beside the new database, which will use
    // the same names.
    for (const char* side : {"-wal", "-shm"}) {
        const auto sideFile = WithSuffix(file_, side);
        if (std::filesystem::exists(sideFile, ec)) std::filesystem::rename(sideFile, WithSuffix(movedAside_.empty() ? file_ : movedAside_, std::string(side) + suffix), ec);
    }
    LogError("PreferenceStore: " + file_.string() + " is not a database; moved aside to " +
             (movedAside_.empty() ? std::string("nowhere (removed)") : movedAside_.string()) + ", starting with defaults");
}

// Types are not converted: after SetFloat("volume", 1), GetInt("volume", 5) returns 5. The other
// getters treat a mismatch the same way.
int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

// In these setters the argument's type selects the alternative held in Value, and with it the kind
// that is stored.
void PreferenceStore::SetInt(std::string_view key, int value) { Write(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The map is updated before the database, so getters see the new value even when the write fails
// or no database is open.
void PreferenceStore::Write(std::string_view key, const Value& value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
    else it->second = value;
    if (db_ == nullptr) return;

    sqlite3_stmt* statement = nullptr;
    // The primary key on key makes this replace the old row, so a preference that changes type
    // gets its new kind and value together.
    int code = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                                  &statement, nullptr);
    if (code != SQLITE_OK) return ReportWriteError(sqlite3_errstr(code));
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
        // Widening to double is exact for finite floats, so the cast back in LoadAll restores the
        // same value.
        sqlite3_bind_double(statement, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) ReportWriteError(sqlite3_errstr(code));
}

// The statement must have a first parameter, because the key is bound to ?1.
void PreferenceStore::Execute(const char* sql, std::string_view key) {
    if (db_ == nullptr) return;
    const int code = Run(db_, sql, key, true);
    if (code != SQLITE_OK) ReportWriteError(sqlite3_errstr(code));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Runs even if the map had no such key, since the table may hold a row that loading skipped.
    // Deleting no row is not an error.
    Execute("DELETE FROM prefs WHERE key = ?1", key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    if (db_ == nullptr) return;
    const int code = Run(db_, "DELETE FROM prefs");
    if (code != SQLITE_OK) ReportWriteError(sqlite3_errstr(code));
}

void PreferenceStore::Save() {
    if (db_ == nullptr) return;
    // Sets are already committed to the log; this only copies log pages into the main file.
    // Passive mode does not wait for other connections, and pages it cannot copy stay in the log,
    // so the result is not needed.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PreferenceStore::ReportWriteError(const char* what) {
    // Only the first failure is logged, so a full disk does not add a line for every later write.
    if (writeErrorLogged_) return;
    writeErrorLogged_ = true;
    LogError("PreferenceStore: cannot write " + file_.string() + ": " + what + "; values last for this run only");
}

}  // namespace engine
