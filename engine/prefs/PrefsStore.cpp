/*
 * Keeps preferences in a memory map and mirrors them to an SQLite table. Open checks the file,
 * loads every readable row and prepares the write statements; from then on reads touch only the
 * map. Changes mark slots as dirty and queue them, and Save writes the queue in one transaction,
 * with Flush as its throttled form for regular calls. A deleted key stays as a slot without a
 * value until its row is gone. A damaged file is renamed and replaced by an empty one; other open
 * failures leave the store working in memory.
 */
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Written to the file's user_version. OpenFile treats a non-fresh file with any other number as
// unusable and has it moved aside, so raising this without a migration step discards players'
// existing values.
constexpr int kSchemaVersion = 1;
// Long enough to ride out another process's commit, short enough not to stall a frame noticeably.
constexpr int kBusyTimeoutMs = 100;
// Pause between attempts after a failed write. Only Flush observes it; Save and Close try at once.
constexpr auto kRetryDelay = std::chrono::seconds(1);

// The `type` column holds the index of the alternative in PrefsStore::Value.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
// These indexes are stored in files, so reordering the variant would make old rows read as the
// wrong type. The assertions turn that into a build error.
static_assert(std::is_same_v<std::variant_alternative_t<kTypeInt, PrefsStore::Value>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kTypeFloat, PrefsStore::Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kTypeString, PrefsStore::Value>, std::string>);

// Gives the type index of a C++ type for the mismatch warning; anything other than int32 or float
// counts as a string.
template <class T>
constexpr int kTypeOf = std::is_same_v<T, std::int32_t> ? kTypeInt
                        : std::is_same_v<T, float>      ? kTypeFloat
                                                        : kTypeString;

// An index outside the table, such as that of a variant without a value, gets a neutral word
// instead of reading past the array.
const char* TypeName(std::size_t index) {
    static constexpr const char* kNames[] = {"int", "float", "string"};
    return index < std::size(kNames) ? kNames[index] : "value";
}

// Errors that say nothing about the file's content: leave the file alone and try again next launch.
bool IsCorruption(int rc) {
    // SQLite packs details into the higher bits of extended codes; the low byte is the primary
    // code. SQLITE_IOERR_READ is 266, and 266 & 0xFF = 10, which is SQLITE_IOERR.
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
            return false;
        // Besides SQLITE_CORRUPT and SQLITE_NOTADB this takes in the generic SQLITE_ERROR, which a
        // missing table or column raises, so a file with the wrong layout is moved aside as well.
        default:
            return true;
    }
}

bool SameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    // A change of type is a change even if the numbers agree: int 1 over float 1.0 has to be
    // written. It also guarantees that the std::get below finds a float.
    if (a.index() != b.index()) return false;
    // Bitwise for floats: writing -0 over 0 is a change, and NaN equals itself.
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Runs a statement to its end, then resets it for the next use. On failure `error` gets SQLite's message.
int Step(sqlite3_stmt* statement, std::string* error = nullptr) {
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    // The message belongs to the connection's latest call, so it is copied before the reset can
    // replace it.
    if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(sqlite3_db_handle(statement));
    sqlite3_reset(statement);
    // Folds SQLITE_DONE into SQLITE_OK, so callers have a single success code to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

void PrefsStore::DbClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PrefsStore::StatementFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    Close();
}

// Makes `file` the backing store. Only a corrupt result leads to a second attempt; a locked or
// unreachable file is left where it is. On any failure the store ends up empty, without a file,
// and usable in memory.
bool PrefsStore::Open(const fs::path& file) {
    if (db_) {
        // Changes belonging to the previous file are saved there before its values are dropped.
        Close();
    } else if (size_ > 0) {
        Debug::LogWarning("PlayerPrefs: " + std::to_string(size_) + " values set before " + Quoted(file) +
                          " was opened are dropped");
    }
    // Also drops queued changes and a pending DeleteAll, which would otherwise be carried out on
    // the new file.
    Clear();

    std::string error;
    OpenResult result = OpenFile(file, error);
    if (result == OpenResult::Corrupt) {
        // The connection has to let go of the file before it is renamed; this also throws away
        // rows already loaded.
        CloseFile();
        // MoveAside reports through the same `error`, so the original cause is copied first for
        // the log.
        const std::string reason = error;
        fs::path aside;
        if (!MoveAside(file, aside, error)) {
            Debug::LogError("PlayerPrefs: " + Quoted(file) + " is unreadable (" + reason +
                            ") and could not be moved aside: " + error + "; values are kept in memory only");
            return false;
        }
        Debug::LogError("PlayerPrefs: " + Quoted(file) + " is unreadable (" + reason + "); moved it to " +
                        Quoted(aside) + " and started empty");
        // The path is free now, so this attempt creates a new database. If it fails for whatever
        // reason, the check below gives up instead of moving files again.
        result = OpenFile(file, error);
    }
    if (result != OpenResult::Ok) {
        CloseFile();
        Debug::LogError("PlayerPrefs: cannot open " + Quoted(file) + ": " + error + "; values are kept in memory only");
        return false;
    }
    path_ = file;
    return true;
}

// Saves directly, so a retry delay cannot hold back the last chance to write. The number of lost
// keys is logged before CloseFile, which empties the queue.
void PrefsStore::Close() {
    if (db_ && !Save()) {
        Debug::LogError("PlayerPrefs: changes to " + std::to_string(dirty_.size()) + " keys are lost on closing " +
                        Quoted(path_));
    }
    CloseFile();
    // The failure state belongs to the file being closed; carried over, it would delay flushes to
    // the next file and silence its first error.
    flushFailing_ = false;
    failedFlushes_ = 0;
    path_.clear();
}

void PrefsStore::CloseFile() {
    // Statements first: a connection with live statements stays open behind our back.
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
    Clear();
}

// `dirty_` holds pointers into `slots_`, so the two are emptied together; clearing only the map
// would leave the queue pointing at freed slots.
void PrefsStore::Clear() {
    slots_.clear();
    size_ = 0;
    dirty_.clear();
    clearAll_ = false;
    warnedKeys_.clear();
}

// Opens and validates the database, loads it, then sets up journalling and the write statements.
// The order matters: checks and loading come before the first write. On failure the handle may
// still be set, and the caller cleans up with CloseFile.
PrefsStore::OpenResult PrefsStore::OpenFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    // A bare file name has no folder to create, and a folder that already exists is not an error.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create its folder: " + ec.message();
        return OpenResult::Failed;
    }
    sqlite3* raw = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection, so it must not be used from two
    // threads at once.
    const int openRc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);  // a handle comes back even when opening fails
    if (openRc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc);
        return OpenResult::Failed;
    }
    sqlite3* db = db_.get();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    int rc = SQLITE_OK;
    // Call this straight after the failing call: it reads the connection's latest message and
    // sorts the code into corrupt or merely failed.
    auto failed = [&](int code) {
        error = sqlite3_errmsg(db);
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    // Leaves its result in the shared `rc`, which `failed(rc)` then reads. The persistent flag
    // tells SQLite that the statement will be kept and reused.
    auto prepare = [&](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    };
    // Runs a one-row query and hands back its first column as text.
    auto queryText = [&](const char* sql, std::string& out) {
        // Finalised on leaving the lambda, so no read stays open when the journal mode is changed
        // later.
        Statement statement;
        if (!prepare(sql, statement)) return false;
        rc = sqlite3_step(statement.get());
        // If the query yields no row, `rc` is SQLITE_DONE, which IsCorruption counts as damage.
        if (rc != SQLITE_ROW) return false;
        const auto* text = sqlite3_column_text(statement.get(), 0);
        // The text belongs to the statement and dies with it, so it is copied out.
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
        return true;
    };
    auto exec = [&](const char* sql) { return (rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) == SQLITE_OK; };

    // The first read of the file: this is where a file that is not a database shows. Nothing is written before
    // the file passed these checks, so one moved aside stays as it was found.
    std::string check;
    // The argument 1 stops the check at the first problem, which is enough to reject the file.
    if (!queryText("PRAGMA quick_check(1)", check)) return failed(rc);
    if (check != "ok") {
        error = "quick_check: " + check;
        // The report may span several lines; the log entry is kept to one.
        std::replace(error.begin(), error.end(), '\n', ' ');
        return OpenResult::Corrupt;
    }
    std::string version, tables;
    if (!queryText("PRAGMA user_version", version)) return failed(rc);
    if (!queryText("SELECT count(*) FROM sqlite_schema", tables)) return failed(rc);
    // A new or empty file has version 0 and no tables. Version 0 with three tables is somebody
    // else's database and is rejected below rather than filled in.
    const bool fresh = version == "0" && tables == "0";
    if (!fresh && version != std::to_string(kSchemaVersion)) {
        error = "not a preferences file (schema version " + version + ", " + tables + " tables)";
        return OpenResult::Corrupt;
    }
    if (!fresh) {
        const OpenResult loaded = LoadValues(file, error);
        if (loaded != OpenResult::Ok) return loaded;
    }

    // WAL with NORMAL sync keeps every commit through a process kill and never tears the file; where WAL is not
    // available a rollback journal with full syncs gives the same guarantee.
    std::string journal;
    if (!queryText("PRAGMA journal_mode=WAL", journal)) return failed(rc);
    if (!exec(journal == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL")) return failed(rc);
    if (fresh) {
        // Table and version number are committed together. A process killed midway leaves a file
        // that still looks fresh, not one with a table but version 0, which the next launch would
        // reject.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
            "fvalue REAL,"
            " svalue TEXT) WITHOUT ROWID;"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) + ";COMMIT;";
        if (!exec(create.c_str())) {
            // The message is taken before the rollback, whose own result would replace both `rc`
            // and the connection's error.
            const OpenResult result = failed(rc);
            exec("ROLLBACK");
            return result;
        }
    }

    // Prepared last because compiling the statements needs the table to exist. Evaluation stops at
    // the first failure, so `rc` still holds that statement's code.
    if (!prepare("BEGIN IMMEDIATE", begin_) || !prepare("COMMIT", commit_) || !prepare("ROLLBACK", rollback_) ||
        !prepare("INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)",
                 upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", delete_) || !prepare("DELETE FROM prefs", deleteAll_)) {
        return failed(rc);
    }
    return OpenResult::Ok;
}

// Fills the map from the table. One odd row is skipped with a warning, while an error from SQLite
// itself discards everything read so far.
PrefsStore::OpenResult PrefsStore::LoadValues(const fs::path& file, std::string& error) {
    sqlite3* db = db_.get();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1, &raw, nullptr);
    const Statement select(raw);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3_stmt* row = select.get();
    const auto text = [&](int column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
        // Built from pointer and length, so text with embedded zero bytes keeps its full size; an
        // empty value may come back as a null pointer.
        return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    };
    const auto add = [&](std::string key, Value value) {
        // `size_` counts slots that hold a value and grows only if the key was really inserted.
        if (slots_.emplace(std::move(key), Slot{std::move(value)}).second) ++size_;
    };
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        std::string key = text(0);
        const int type = sqlite3_column_int(row, 1);
        // Column types are read before the values, since SQLite leaves the type undefined once a
        // value has been converted.
        const int ivalueType = sqlite3_column_type(row, 2);
        const int fvalueType = sqlite3_column_type(row, 3);
        const int svalueType = sqlite3_column_type(row, 4);
        // An integer outside 32 bits, such as 2147483648, falls through to the warning instead of
        // wrapping to a negative number.
        if (type == kTypeInt && ivalueType == SQLITE_INTEGER &&
            std::in_range<std::int32_t>(sqlite3_column_int64(row, 2))) {
            add(std::move(key), static_cast<std::int32_t>(sqlite3_column_int64(row, 2)));
        } else if (type == kTypeFloat && ivalueType == SQLITE_INTEGER) {
            // Floats come from their bit pattern: 1065353216 is 0x3F800000, which is 1.0f. Rows
            // without the pattern use the REAL column in the next branch.
            const auto bits = static_cast<std::uint32_t>(sqlite3_column_int64(row, 2));
            add(std::move(key), std::bit_cast<float>(bits));
        } else if (type == kTypeFloat && (fvalueType == SQLITE_FLOAT || fvalueType == SQLITE_INTEGER)) {
            add(std::move(key), static_cast<float>(sqlite3_column_double(row, 3)));
        } else if (type == kTypeString && (svalueType == SQLITE_TEXT || svalueType == SQLITE_BLOB)) {
            add(std::move(key), text(4));
        } else {
            // Not a row we write; leave it in the file, it is replaced if the key is set again.
            Debug::LogWarning("PlayerPrefs: skipped the unreadable value of '" + key + "' in " + Quoted(file));
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        // A load that broke off midway must not leave half of the values looking like the whole
        // set.
        Clear();
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Renames the damaged file next to where it was and reports the new path in `aside`. The
// connection has to be closed beforehand.
bool PrefsStore::MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string stem = file.string() + ".corrupt-" + std::to_string(now);
    std::error_code ec;
    aside = stem;
    // A second damaged file within the same second gets -2, the next -3, so an earlier copy is not
    // overwritten by the rename.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = stem + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The journal belongs to the damaged file; left beside the fresh one, SQLite would replay it there.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path journal = file.string() + suffix;
        if (fs::exists(journal, ec)) fs::rename(journal, aside.string() + suffix, ec);
    }
    // This is only a shared-memory index for the WAL, which SQLite rebuilds, so it is deleted
    // instead of kept.
    fs::remove(file.string() + "-shm", ec);
    return true;
}

// Common path of the typed setters. It changes memory only; the file follows at the next Save or
// Flush.
void PrefsStore::Set(std::string_view key, Value value) {
    auto it = slots_.find(key);
    // The slot may already exist without a value, when its key was deleted but not yet saved.
    // Setting it again revives that slot.
    if (it == slots_.end()) it = slots_.emplace(std::string(key), Slot{}).first;
    Slot& slot = it->second;
    // Rewriting the same value leaves the slot clean, so a game that sets its settings every frame
    // causes no commits.
    if (slot.value && SameValue(*slot.value, value)) return;  // nothing to write
    if (!slot.value) ++size_;
    slot.value = std::move(value);
    MarkDirty(*it);
    // A key written again gets its own warning if it is read with the wrong type later.
    if (!warnedKeys_.empty()) {
        if (const auto warned = warnedKeys_.find(key); warned != warnedKeys_.end()) warnedKeys_.erase(warned);
    }
}

// Queues a slot once however often it changes before the next save. The queue keeps the slot's
// address, so the map must not move its elements when it grows.
void PrefsStore::MarkDirty(SlotMap::value_type& slot) {
    if (slot.second.dirty) return;
    slot.second.dirty = true;
    dirty_.push_back(&slot);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Returns a pointer into the map, good until that slot changes, or null if the key is absent,
// deleted or of another type. A wrong type is logged once per key, so a read repeated every frame
// does not flood the log.
template <class T>
const T* PrefsStore::Find(std::string_view key) const {
    const auto it = slots_.find(key);
    if (it == slots_.end() || !it->second.value) return nullptr;
    const Value& stored = *it->second.value;
    if (const T* value = std::get_if<T>(&stored)) return value;
    if (warnedKeys_.find(key) == warnedKeys_.end()) {
        warnedKeys_.emplace(key);
        Debug::LogWarning("PlayerPrefs: '" + std::string(key) + "' holds a " + TypeName(stored.index()) + ", not a " +
                          TypeName(kTypeOf<T>) + "; reading the default");
    }
    return nullptr;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    const auto it = slots_.find(key);
    return it != slots_.end() && it->second.value;
}

// Keeps the slot as a marker without a value, because the save needs the key to delete its row.
// Deleting an absent key queues nothing.
void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = slots_.find(key);
    if (it == slots_.end() || !it->second.value) return;
    it->second.value.reset();
    --size_;
    MarkDirty(*it);
}

void PrefsStore::DeleteAll() {
    // Comes first because Clear resets `clearAll_`. Individual queued changes are dropped as
    // pointless; keys set from here on are queued afresh and written after the table is emptied.
    Clear();
    // Empties the table, rows we could not read included.
    clearAll_ = true;
}

// Meant for frequent calls. While a failed write waits for its retry time it returns false without
// touching the file.
bool PrefsStore::Flush() {
    if (!IsDirty()) return true;
    // Each try may wait on another process's lock; every frame would make the game stutter.
    if (flushFailing_ && std::chrono::steady_clock::now() < retryAt_) return false;
    return Save();
}

// Tries to write at once, ignoring the retry delay. On failure the queue stays untouched, so the
// next attempt writes the same changes plus any newer ones.
bool PrefsStore::Save() {
    if (!IsDirty()) return true;
    if (!db_) {
        // With no file there is nothing to write, but deleted slots still have to be removed and
        // flags cleared.
        ForgetChanges();
        return true;
    }
    std::string error;
    if (!WriteDirty(error)) {
        ++failedFlushes_;
        // Once per run of failures: the frame loop retries every frame.
        if (!flushFailing_) {
            Debug::LogError("PlayerPrefs: cannot save to " + Quoted(path_) + ": " + error +
                            "; the values are kept and saving is retried");
        }
        flushFailing_ = true;
        // Counted from the end of the attempt, so time spent waiting on a lock does not eat into
        // the pause.
        retryAt_ = std::chrono::steady_clock::now() + kRetryDelay;
        return false;
    }
    if (flushFailing_) {
        Debug::Log("PlayerPrefs: saved to " + Quoted(path_) + " again after " + std::to_string(failedFlushes_) +
                   " failed attempts");
        flushFailing_ = false;
        failedFlushes_ = 0;
    }
    // Done only after the commit succeeded; clearing earlier would lose the changes if the write
    // failed.
    ForgetChanges();
    ++commitCount_;
    return true;
}

// Marks everything as written and removes the slots of deleted keys. Their pointers in `dirty_`
// dangle from then on, so the queue is cleared right after the loop.
void PrefsStore::ForgetChanges() {
    for (SlotMap::value_type* slot : dirty_) {
        slot->second.dirty = false;
        if (!slot->second.value) slots_.erase(slots_.find(slot->first));
    }
    dirty_.clear();
    clearAll_ = false;
}

// Writes all queued changes in one transaction, so the file holds either all of them or none.
// Needs an open database; the queue itself is left to the caller.
bool PrefsStore::WriteDirty(std::string& error) {
    sqlite3* db = db_.get();
    // BEGIN IMMEDIATE takes the write lock up front, so contention with another process shows
    // here, after at most the busy timeout, before any row is touched.
    int rc = Step(begin_.get(), &error);
    if (rc != SQLITE_OK) return false;
    // Has to precede the rows: after DeleteAll and then SetInt("a", 1), the reverse order would
    // delete "a" again.
    if (clearAll_) rc = Step(deleteAll_.get(), &error);
    for (auto slot = dirty_.begin(); rc == SQLITE_OK && slot != dirty_.end(); ++slot) {
        const std::string& key = (*slot)->first;
        const std::optional<Value>& value = (*slot)->second.value;
        const int keySize = static_cast<int>(key.size());
        if (!value) {
            sqlite3_stmt* statement = delete_.get();
            // SQLITE_STATIC means SQLite does not copy the bytes. That works because the key lives
            // in the map and the statement runs before anything there can change.
            sqlite3_bind_text(statement, 1, key.data(), keySize, SQLITE_STATIC);
            rc = Step(statement, &error);
            continue;
        }
        sqlite3_stmt* statement = upsert_.get();
        sqlite3_bind_text(statement, 1, key.data(), keySize, SQLITE_STATIC);
        sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
        // Bindings survive a reset, so without these a string row would carry the number columns
        // of the float written before it.
        sqlite3_bind_null(statement, 3);
        sqlite3_bind_null(statement, 4);
        sqlite3_bind_null(statement, 5);
        if (const auto* i = std::get_if<std::int32_t>(&*value)) {
            sqlite3_bind_int(statement, 3, *i);
        } else if (const auto* f = std::get_if<float>(&*value)) {
            // The bits are what we read back (SQLite turns -0 into 0 and NaN into NULL); the REAL is for people.
            sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*f));
            sqlite3_bind_double(statement, 4, *f);
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(statement, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = Step(statement, &error);
    }
    if (rc == SQLITE_OK) rc = Step(commit_.get(), &error);
    if (rc == SQLITE_OK) return true;
    // Some errors, a full disk for one, make SQLite roll back by itself; autocommit is then on
    // again and a second rollback would fail. No `error` is passed, so the message of the original
    // failure is kept.
    if (!sqlite3_get_autocommit(db)) Step(rollback_.get());
    return false;
}

}  // namespace engine
