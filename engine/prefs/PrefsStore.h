#pragma once
// One preferences file: 32-bit int, float and string values by key, held in memory and written to SQLite.
//
// Writes only touch memory and mark their key dirty; Flush() commits every dirty key in one transaction, and does
// nothing at all (no SQL) when nothing changed, so the frame loop may call it every frame. The file is in WAL mode,
// so a process killed at any point leaves it holding exactly the last committed flush. A file that cannot be read
// as ours is moved aside (kept, renamed `<file>.corrupt-<unixtime>`) and the store starts empty. A failed flush
// is logged and keeps its keys dirty, so a later flush tries again and nothing is lost.
//
// Without an open file the store works in memory only. Main thread only, like the rest of the engine.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    /// A stored value; the alternative is the type it was written with.
    using Value = std::variant<std::int32_t, float, std::string>;

    /// An empty store with no file.
    PrefsStore();
    /// Flushes and closes the file.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    ///@name File
    /// Closes any open file, then loads `file` (created with its folder when missing) in place of the values held
    /// now. A corrupt file is moved aside and a fresh one started (true). False when no file could be opened: the
    /// error is logged and the store stays in memory only.
    bool Open(const std::filesystem::path& file);
    /// Flushes, closes the file and empties the store (back to memory only).
    void Close();
    /// Whether values are backed by a file.
    bool IsOpen() const { return db_ != nullptr; }
    /// The open file; empty when memory only.
    const std::filesystem::path& Path() const { return path_; }

    ///@name Values; reading a key written with another type gives the default (and a warning, once per key)
    void SetInt(std::string_view key, std::int32_t value);                           ///< Stores an int under `key`.
    void SetFloat(std::string_view key, float value);                                ///< Stores a float under `key`.
    void SetString(std::string_view key, std::string_view value);                    ///< Stores a string under `key`.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;  ///< The int under `key`.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;           ///< The float under `key`.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;  ///< The string.
    bool HasKey(std::string_view key) const;    ///< Whether any value is stored under `key`.
    void DeleteKey(std::string_view key);       ///< Removes `key` and its value; nothing when absent.
    void DeleteAll();                           ///< Removes every key.
    std::size_t Size() const { return size_; }  ///< Number of keys held.

    ///@name Writing to the file
    /// The frame loop's flush: commits every change since the last flush in one transaction; true when nothing is
    /// left to write. Costs a bool check when clean. After a failed write it tries again only once a second.
    /// In memory only, it just forgets the changes.
    bool Flush();
    /// Flush now, even within the second after a failed write.
    bool Save();
    /// Whether some change waits for a flush.
    bool IsDirty() const { return clearAll_ || !dirty_.empty(); }
    /// Transactions committed since the store was made; lets tests see that clean flushes write nothing.
    std::uint64_t CommitCount() const { return commitCount_; }

private:
    struct DbClose {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

    // Heterogeneous lookup, so a string_view key does not allocate on reads.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    // A deleted key keeps an empty slot until its deletion is written. So the flush walks the dirty slots without
    // a lookup, and the dirty list can point at slots: nodes of an unordered_map never move.
    struct Slot {
        std::optional<Value> value;
        bool dirty = false;
    };
    using SlotMap = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class OpenResult { Ok, Corrupt, Failed };

    void Set(std::string_view key, Value value);
    void MarkDirty(SlotMap::value_type& slot);
    void ForgetChanges();
    void Clear();
    template <class T>
    const T* Find(std::string_view key) const;
    OpenResult OpenFile(const std::filesystem::path& file, std::string& error);
    OpenResult LoadValues(const std::filesystem::path& file, std::string& error);
    bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);
    bool WriteDirty(std::string& error);
    void CloseFile();

    SlotMap slots_;
    std::size_t size_ = 0;                     // slots holding a value
    std::vector<SlotMap::value_type*> dirty_;  // slots written or deleted since the last flush
    bool clearAll_ = false;                    // DeleteAll since the last flush: the table is emptied first
    mutable KeySet warnedKeys_;                // keys whose type mismatch was already reported
    std::uint64_t commitCount_ = 0;
    bool flushFailing_ = false;  // the last flush failed: further failures stay quiet until one succeeds
    std::uint64_t failedFlushes_ = 0;
    std::chrono::steady_clock::time_point retryAt_;  // the frame loop's next try after a failure

    std::filesystem::path path_;
    std::unique_ptr<sqlite3, DbClose> db_;
    Statement begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
};

}  // namespace engine
