// Quicksand with eight runners sinking in it and its sink marks on the sand's renderer: one iteration is the zone's
// physics step and the marks' after-frame fill, called directly so only their own work is measured. Once running,
// neither may allocate: "allocations_per_step" must read 0.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/testing/TestComponents.h"
#include "modes/levelobjects/QuicksandSinkEffectController.h"
#include "modes/levelobjects/QuicksandZone.h"
#include "modes/testing/RunnerRig.h"

namespace {

using engine::Vector3;
using game::testing::RunnerRig;

void BM_QuicksandStep(benchmark::State& state) {
    RunnerRig rig;
    engine::GameObject* pool = rig.MakeVolume("Sand", Vector3(0, -5, 0), Vector3(60, 10, 60))->GetGameObject();
    // Deep enough that nobody dies: the runners stay in for the whole run.
    auto* zone = game::TestComponents::Add<game::QuicksandZone>(*pool, R"({"_deathDepth": 20})");
    pool->AddComponent<engine::MeshRenderer>();
    auto* marks = game::TestComponents::Add<game::QuicksandSinkEffectController>(*pool, "{}");
    for (int i = 0; i < 8; ++i)
        rig.MakeRunner("Runner " + std::to_string(i), Vector3(3, -0.2f - 0.1f * float(i), float(i) * 3 - 12),
                       RunnerRig::kPlayerLayer, true);
    rig.Step(5);  // in, and the buffers at their size
    if (zone->BikesInside().size() != 8) state.SkipWithError("the runners are not in the sand");

    const long before = bench::AllocationCount();
    for (auto _ : state) {
        zone->FixedUpdate();
        marks->LateUpdate();
    }
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QuicksandStep);

}  // namespace
