// Frame dispatch and routine resume costs of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

using namespace engine;

namespace {

struct EmptyUpdate : Component {
    void Update() override {}
};

struct Waiter : Component {
    Routine EveryFrame() {
        for (;;)
            co_await NextFrame{};
    }
};

ApplicationSettings Headless() {
    ApplicationSettings s;
    s.headless = true;
    s.simulatedClock = true;
    return s;
}

// One frame with 10,000 components that each have an (empty) per-frame callback.
void BM_FrameDispatch(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Application app(Headless());
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i)
        GameObject::Create("c")->AddComponent<EmptyUpdate>();
    app.Tick();  // Start calls
    for (auto _ : state)
        app.Tick();
    state.counters["ns_per_callback"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 routines that each wait one frame.
void BM_RoutineResume(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Application app(Headless());
    const int n = int(state.range(0));
    auto* host = GameObject::Create("host")->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i)
        host->StartRoutine(host->EveryFrame());
    app.Tick();
    for (auto _ : state)
        app.Tick();
    state.counters["ns_per_resume"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame with nothing in it: the fixed cost of the loop.
void BM_EmptyFrame(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Application app(Headless());
    for (auto _ : state)
        app.Tick();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
