// Cost of the preferences store in the frame loop: a heavy frame of writes, a typical one, and the clean frame
// that every frame without writes pays.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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
