// Cost of the preferences store in the frame loop: a heavy frame of writes, a typical one, and the clean frame
// that every frame without writes pays. The side-by-side case sets the heavy frame against its floor: raw SQLite
// inserting the same rows with one prepared statement in one transaction, on a file set up like the store's.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ThreadClock.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// A store on a fresh file in a temporary folder, removed afterwards.
class TempStore {
public:
    explicit TempStore(const std::string& name)
        : dir_(fs::temp_directory_path() / ("fw-prefs-bench-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(dir_);
        ok_ = store_.Open(dir_ / "prefs.sqlite");
    }
    ~TempStore() {
        store_.Close();
        fs::remove_all(dir_);
    }
    engine::PrefsStore& Store() { return store_; }
    bool Ok() const { return ok_; }

private:
    fs::path dir_;
    engine::PrefsStore store_;
    bool ok_ = false;
};

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// 5,000 SetInt and 5,000 SetString, every value changed, then the end-of-frame flush.
void BM_PrefsFrameOf10000WritesThenFlush(benchmark::State& state) {
    TempStore temp("writes");
    if (!temp.Ok()) state.SkipWithError("cannot open the store");
    engine::PrefsStore& store = temp.Store();
    constexpr int kEach = 5000;
    const auto intKeys = Numbered("best-time-world-", kEach);
    const auto stringKeys = Numbered("quest-data-", kEach);
    // Two sets of texts, so every frame changes every value without formatting strings inside the loop.
    const std::vector<std::string> texts[] = {Numbered(R"({"Items":[{"id":1,"progress":)", kEach),
                                              Numbered(R"({"Items":[{"id":2,"progress":)", kEach)};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto& frameTexts = texts[frame % 2];
        for (int i = 0; i < kEach; ++i) {
            store.SetInt(intKeys[i], frame + i);
            store.SetString(stringKeys[i], frameTexts[i]);
        }
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * 2 * kEach);
}
BENCHMARK(BM_PrefsFrameOf10000WritesThenFlush)->Unit(benchmark::kMillisecond);

// The floor: the same rows written straight through SQLite, into the same table on a file with the same journal.
class RawSqlite {
public:
    explicit RawSqlite(fs::path file) : file_(std::move(file)) {
        fs::remove(file_);
        if (sqlite3_open(file_.c_str(), &db_) != SQLITE_OK) return;
        ok_ = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
              Exec(
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
                  "fvalue REAL, svalue TEXT) WITHOUT ROWID") &&
              sqlite3_prepare_v2(db_,
                                 "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, "
                                 "?4, ?5)",
                                 -1, &insert_, nullptr) == SQLITE_OK;
    }
    ~RawSqlite() {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(fs::path(file_.string() + suffix));
    }
    bool Ok() const { return ok_; }
    bool Begin() { return Exec("BEGIN IMMEDIATE"); }
    bool Commit() { return Exec("COMMIT"); }
    void Int(const std::string& key, int value) {
        sqlite3_bind_text(insert_, 1, key.c_str(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert_, 2, 0);
        sqlite3_bind_int(insert_, 3, value);
        sqlite3_bind_null(insert_, 4);
        sqlite3_bind_null(insert_, 5);
        Step();
    }
    void Text(const std::string& key, const std::string& value) {
        sqlite3_bind_text(insert_, 1, key.c_str(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert_, 2, 2);
        sqlite3_bind_null(insert_, 3);
        sqlite3_bind_null(insert_, 4);
        sqlite3_bind_text(insert_, 5, value.c_str(), int(value.size()), SQLITE_STATIC);
        Step();
    }

private:
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    void Step() {
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
    }
    fs::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool ok_ = false;
};

// The heavy frame (10,000 writes and the flush) and, in the same loop, raw SQLite writing the same 10,000 rows;
// "ratio" is ours over raw. Goal: at most 1.5.
void BM_PrefsFlush_SideBySide(benchmark::State& state) {
    TempStore temp("side");
    RawSqlite raw(fs::temp_directory_path() / ("fw-prefs-bench-" + std::to_string(getpid()) + "-raw.sqlite"));
    if (!temp.Ok() || !raw.Ok()) state.SkipWithError("cannot open the stores");
    engine::PrefsStore& store = temp.Store();
    constexpr int kEach = 5000;
    const auto intKeys = Numbered("best-time-world-", kEach);
    const auto stringKeys = Numbered("quest-data-", kEach);
    const std::vector<std::string> texts[] = {Numbered(R"({"Items":[{"id":1,"progress":)", kEach),
                                              Numbered(R"({"Items":[{"id":2,"progress":)", kEach)};
    double oursSeconds = 0, rawSeconds = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto& frameTexts = texts[frame % 2];
        const double t0 = bench::ThreadSeconds();
        for (int i = 0; i < kEach; ++i) {
            store.SetInt(intKeys[i], frame + i);
            store.SetString(stringKeys[i], frameTexts[i]);
        }
        if (!store.Flush()) state.SkipWithError("flush failed");
        const double t1 = bench::ThreadSeconds();
        raw.Begin();
        for (int i = 0; i < kEach; ++i) {
            raw.Int(intKeys[i], frame + i);
            raw.Text(stringKeys[i], frameTexts[i]);
        }
        if (!raw.Commit()) state.SkipWithError("raw commit failed");
        const double t2 = bench::ThreadSeconds();
        oursSeconds += t1 - t0;
        rawSeconds += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["prefs_ms"] = oursSeconds / n * 1e3;
    state.counters["sqlite_ms"] = rawSeconds / n * 1e3;
    state.counters["ratio"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
}
BENCHMARK(BM_PrefsFlush_SideBySide)->Unit(benchmark::kMillisecond);

// The common frame with a write: one counter bumped in a store of a few hundred keys.
void BM_PrefsFrameOfOneWriteThenFlush(benchmark::State& state) {
    TempStore temp("one");
    if (!temp.Ok()) state.SkipWithError("cannot open the store");
    engine::PrefsStore& store = temp.Store();
    const auto keys = Numbered("key-", 300);
    for (const auto& key : keys)
        store.SetString(key, "some saved value");
    store.Flush();
    int counter = 0;
    for (auto _ : state) {
        store.SetInt("save-ID", ++counter);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_PrefsFrameOfOneWriteThenFlush)->Unit(benchmark::kMicrosecond);

// A frame with no write: the flush must cost nothing but a check.
void BM_PrefsFlushWithNoWrite(benchmark::State& state) {
    TempStore temp("clean");
    if (!temp.Ok()) state.SkipWithError("cannot open the store");
    engine::PrefsStore& store = temp.Store();
    for (const auto& key : Numbered("key-", 1000))
        store.SetInt(key, 1);
    store.Flush();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Flush());
}
BENCHMARK(BM_PrefsFlushWithNoWrite);

}  // namespace
