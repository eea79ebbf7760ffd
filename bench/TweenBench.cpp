// Cost of the tweening library in the frame: 10,000 running tweens per frame (the budget is 1 ms), and starting
// and killing a tween once the capacity is reserved (which must not allocate).
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

// The counting operator new below hands out malloc memory, which GCC flags when it inlines a delete of it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Counts every allocation of the program, so a benchmark can report how many its loop made.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

long bench::AllocationCount() {
    return allocations.load();
}

namespace {

using engine::DOTween;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Transform;
using engine::TweenManager;
using engine::Vector3;

constexpr int kTweens = 10000;

struct Scene {
    engine::testing::TestWorld world;
    std::vector<Transform*> transforms;
    explicit Scene(int count) {
        DOTween::SetTweensCapacity(count + 16, 64);
        transforms.reserve(count);
        for (int i = 0; i < count; ++i)
            transforms.push_back(GameObject::Create("Mover")->GetTransform());
        world.Step();
    }
};

// One frame's tween work: the update pass and the end-of-frame check of bound objects.
void RunTweenFrame(benchmark::State& state, Scene& scene) {
    TweenManager& manager = TweenManager::Get();
    scene.world.Step();  // frame times in place
    for (auto _ : state) {
        manager.Update();
        manager.EndOfFrame();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_TransformTweensFrame(benchmark::State& state) {
    Scene scene(kTweens);
    for (Transform* t : scene.transforms)
        engine::DOLocalMove(t, Vector3(1, 2, 3), 2.0f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetLink(t->GetGameObject());
    RunTweenFrame(state, scene);
}
BENCHMARK(BM_TransformTweensFrame)->Unit(benchmark::kMicrosecond);

void BM_ValueTweensFrame(benchmark::State& state) {
    Scene scene(0);
    DOTween::SetTweensCapacity(kTweens + 16, 64);
    std::vector<float> values(kTweens);
    for (float& v : values)
        DOTween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f).SetLoops(-1, LoopType::Restart);
    RunTweenFrame(state, scene);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_ValueTweensFrame)->Unit(benchmark::kMicrosecond);

void BM_SequencesFrame(benchmark::State& state) {
    Scene scene(kTweens / 2);
    DOTween::SetTweensCapacity(kTweens + 16, kTweens / 2 + 16);
    for (Transform* t : scene.transforms)
        DOTween::Sequence()
            .Append(engine::DOScale(t, 1.2f, 0.5f))
            .Append(engine::DOScale(t, 1.0f, 0.5f))
            .AppendInterval(0.5f)
            .SetLoops(-1)
            .SetLink(t->GetGameObject());
    RunTweenFrame(state, scene);
}
BENCHMARK(BM_SequencesFrame)->Unit(benchmark::kMicrosecond);

void BM_StartAndKill(benchmark::State& state) {
    Scene scene(1);
    Transform* t = scene.transforms[0];
    GameObject* link = t->GetGameObject();
    int completed = 0;
    // Warm the pool's records once.
    engine::DOMove(t, Vector3::one(), 1.0f).Kill();
    const long before = allocations.load();
    for (auto _ : state) {
        engine::Tween tween =
            engine::DOMove(t, Vector3::one(), 1.0f).SetEase(Ease::OutCubic).SetLink(link).OnComplete([&completed] {
                ++completed;
            });
        tween.Kill();
    }
    state.counters["allocations_per_tween"] =
        benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_StartAndKill);

}  // namespace
