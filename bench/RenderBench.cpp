// Cost of drawing a busy level: 2,000 renderers sharing 20 materials and 6 meshes. The windowed benchmark needs a
// display (run it under Xvfb) and reports the frame time with the draw calls it took; the headless one measures
// what the CPU spends on culling, sorting and batching alone.
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace {

using namespace engine;

// The scene: a camera looking at a 50 × 40 wall of small shapes, every one of them in view.
class BusyLevel {
public:
    explicit BusyLevel(bool windowed) {
        if (windowed) {
            WindowSettings ws;
            ws.width = 1280;
            ws.height = 720;
            ws.vsync = false;
            world_.App().AddSystem<Window>(ws);
        }
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -45});
        camera_ = cam->AddComponent<Camera>();
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(Quaternion::Euler(50, -30, 0));
        sun->AddComponent<Light>();
        std::vector<Material*> materials;
        for (int i = 0; i < 20; ++i) {
            Material* m = assets_.Keep(Material::Create(Shader::Find("Standard")));
            m->SetColor(Color::HSVToRGB(float(i) / 20, 0.7f, 0.9f));
            materials.push_back(m);
        }
        const PrimitiveType shapes[] = {PrimitiveType::Cube,    PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                        PrimitiveType::Capsule, PrimitiveType::Plane,  PrimitiveType::Quad};
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = PrimitiveMesh::CreateObject(shapes[i % 6]);
            go->GetTransform()->SetPosition({float(i % 50) - 25, float(i / 50) - 20, float(i % 7)});
            go->GetTransform()->SetRotation(Quaternion::Euler(float(i * 7 % 360), float(i * 13 % 360), 0));
            go->GetTransform()->SetLocalScale({0.4f, 0.4f, 0.4f});
            go->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[size_t(i / 6) % 20]);
        }
    }
    testing::TestWorld& World() { return world_; }
    Camera& GetCamera() { return *camera_; }

private:
    testing::TestAssets assets_;
    testing::TestWorld world_;
    Camera* camera_ = nullptr;
};

void BM_RenderFrameOf2000RenderersIn20MaterialsAnd6Meshes(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display: run it under Xvfb");
        return;
    }
    BusyLevel level(true);
    level.World().Step(3);  // uploads and compiles happen here, not in the timing
    RenderStats stats;
    for (auto _ : state) {
        level.World().Step(1);
        stats = RenderSystem::Get().GetStats();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["visible"] = stats.visibleRenderers;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_RenderFrameOf2000RenderersIn20MaterialsAnd6Meshes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildDrawListOf2000Renderers(benchmark::State& state) {
    BusyLevel level(false);
    Camera& cam = level.GetCamera();
    RenderView view;
    view.view = cam.GetWorldToCameraMatrix();
    view.projection = cam.GetProjectionMatrix();
    view.viewProjection = cam.GetViewProjectionMatrix();
    view.position = cam.GetTransform()->GetPosition();
    view.forward = cam.GetTransform()->GetForward();
    DrawList list;
    for (auto _ : state) {
        list.Build(view, -1, RenderSystem::Get().GetRenderers());
        benchmark::DoNotOptimize(list.GetBatches().data());
    }
    state.counters["batches"] = double(list.GetBatches().size());
    state.counters["items"] = double(list.GetItems().size());
}
BENCHMARK(BM_BuildDrawListOf2000Renderers)->Unit(benchmark::kMicrosecond);

// A busy checkpoint run: 200 looping systems alive at once, each with about 60 particles in flight, stepped
// headless (the whole frame, where the particles are advanced).
void BM_FrameOf200LiveParticleSystemsHeadless(benchmark::State& state) {
    testing::TestWorld world;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Sparks " + std::to_string(i));
        go->GetTransform()->SetPosition(Vector3(float(i % 20) * 2, 0, float(i / 20) * 2));
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = ParticleMinMax(1, 2);
        ps->main.startSpeed = ParticleMinMax(1, 3);
        ps->main.gravityModifier = 0.5f;
        ps->emission.rateOverTime = 40;
        ps->emission.bursts.push_back(ParticleBurst{});
        ps->overLifetime.enabled = true;
        ps->overLifetime.endSize = 0.2f;
    }
    world.StepSeconds(2);  // every system at its steady count
    int particles = 0;
    for (auto _ : state) {
        world.Step(1);
        state.PauseTiming();
        particles = 0;
        for (Renderer* r : RenderSystem::Get().GetRenderers())
            if (auto* ps = dynamic_cast<ParticleSystem*>(r)) particles += ps->GetParticleCount();
        state.ResumeTiming();
    }
    state.counters["particles"] = particles;
}
BENCHMARK(BM_FrameOf200LiveParticleSystemsHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
