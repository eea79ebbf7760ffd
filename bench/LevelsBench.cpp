// Cost of mapping a world past the last level to its level: the draws re-run from the seed on every call.
#include <benchmark/benchmark.h>

#include "modes/levels/WorldsSequenceController.h"

namespace {

void BM_GetWorldIndex(benchmark::State& state) {
    const int world = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(game::WorldsSequenceController::GetWorldIndex(20, world));
}
BENCHMARK(BM_GetWorldIndex)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
