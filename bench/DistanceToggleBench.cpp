// Cost of distance-switched scenery: 1,000 toggles, each with a mesh to switch, spread along a 400 m line that the
// camera sweeps back and forth at 30 m/s, so toggles keep flipping. The baseline is the same scene without the
// toggles; the difference is what the toggles cost per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestComponents.h"
#include "framework/ticking/TickManager.h"
#include "modes/levelobjects/DistanceToggle.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLine = 400;

ApplicationSettings Headless() {
    ApplicationSettings s;
    s.headless = true;
    s.simulatedClock = true;
    s.frameStep = kFrame;
    return s;
}

void RunScene(benchmark::State& state, bool withToggles) {
    Debug::SetStderrEnabled(false);
    Application app(Headless());
    game::ServiceLocator::Initialize();
    auto* ticks = GameObject::Create("TickManager")->AddComponent<game::TickManager>();
    game::ServiceLocator::Current()->Register<game::TickManager>(*ticks);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    Transform* camera = cameraObject->GetTransform();

    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* decor = GameObject::Create("Decor " + std::to_string(i));
        decor->GetTransform()->SetPosition(Vector3(kLine * float(i) / float(n), 0, float(i % 7)));
        auto* mesh = decor->AddComponent<MeshRenderer>();
        if (withToggles)
            game::TestComponents::Add<game::DistanceToggle>(*decor, R"({"_rendererTargets": [1]})", {{1, mesh}});
    }
    app.Tick();  // Start calls

    float x = 0, speed = 30;
    auto sweep = [&] {
        x += speed * kFrame;
        if (x > kLine || x < 0) speed = -speed;
        camera->SetPosition(Vector3(x, 2, 0));
    };
    for (auto _ : state) {
        sweep();
        app.Tick();
    }
    app.Shutdown();
    game::ServiceLocator::Initialize();
}

void BM_DistanceToggles(benchmark::State& state) {
    RunScene(state, true);
}
BENCHMARK(BM_DistanceToggles)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DistanceTogglesBaseline(benchmark::State& state) {
    RunScene(state, false);
}
BENCHMARK(BM_DistanceTogglesBaseline)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
