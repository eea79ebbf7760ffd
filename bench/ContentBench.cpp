// Cost of the content layer where the game feels it: building a large scene from its file, with the looks, effects
// and animators levels have (behind the loading screen, so a level must not hold it up; under 50 ms) and copying a
// mid-sized template (pools and spawners do it in play).
// The side-by-side case sets the scene load against its floor, a bare parse of the same JSON text.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ThreadClock.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"

namespace bench {

enum class BenchMode { Still, Spin, Swing };
FW_ENUM_NAMES(BenchMode, Still, Spin, Swing)

// Three components of the sizes level objects have: a few numbers, vectors, a reference or two.
class BenchMover : public engine::Component {
    ENGINE_COMPONENT(BenchMover)

public:
    float _speed = 1;
    engine::Vector3 _direction;
    engine::Ref<engine::Transform> _target;
    std::vector<engine::Vector3> _path;
};

class BenchSpinner : public engine::Component {
    ENGINE_COMPONENT(BenchSpinner)

public:
    engine::Quaternion _rotation;
    BenchMode _mode = BenchMode::Still;
    engine::Ref<BenchMover> _mover;
};

class BenchTag : public engine::Component {
    ENGINE_COMPONENT(BenchTag)

public:
    std::string _name;
    int _value = 0;
    bool _enabledAtStart = true;
};

FW_REGISTER_COMPONENT(BenchMover, FW_FIELD(_speed), FW_FIELD(_direction), FW_FIELD(_target), FW_FIELD(_path))
FW_REGISTER_COMPONENT(BenchSpinner, FW_FIELD(_rotation), FW_FIELD(_mode), FW_FIELD(_mover))
FW_REGISTER_COMPONENT(BenchTag, FW_FIELD(_name), FW_FIELD(_value), FW_FIELD(_enabledAtStart))

namespace {

namespace fs = std::filesystem;

// What a level's object looks like besides its game components: a quarter of them drawn with one shared material
// file, one in twenty a particle system, one in fifty an animator.
std::string LookText(int id) {
    if (id % 50 == 2)
        return R"(,{"type": "Animator", "fields": {"controller": {"file": "animation/Bench.controller"}}})";
    if (id % 20 == 1)
        return R"(,{"type": "ParticleSystem", "fields": {"main": {"duration": 1, "loop": true, "startLifetime": [0.5, 1],
            "startSpeed": [1, 3], "startSize": 0.2, "startColor": "#FFD54F", "gravityModifier": 0.5,
            "simulationSpace": "World", "playOnAwake": false}, "emission": {"rateOverTime": 0,
            "bursts": [{"time": 0, "count": 20}]}, "shape": {"shapeType": "Sphere", "radius": 0.3},
            "overLifetime": {"enabled": true, "endColor": [1, 1, 1, 0]}, "materials": [{"file": "materials/Spark.mat"}]}})";
    if (id % 4 == 0)
        return R"(,{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
            {"type": "MeshRenderer", "fields": {"materials": [{"file": "materials/Bench.mat"}]}})";
    return {};
}

// One object with the three components and its look; `next` is the local id its mover follows.
std::string ObjectText(int id, int next, const std::string& children) {
    const std::string n = std::to_string(id);
    return "{\"id\": " + n + ", \"name\": \"Block " + n + "\", \"transform\": {\"position\": [" + n +
           ", 0, 1], \"rotation\": [0, 45, 0]}, \"components\": ["
           "{\"type\": \"BenchMover\", \"id\": " +
           std::to_string(100000 + id) +
           ", \"fields\": {\"_speed\": 2.5, \"_direction\": [0, 0, 1], \"_target\": " + std::to_string(next) +
           ", \"_path\": [[0, 0, 0], [1, 2, 3]]}},"
           "{\"type\": \"BenchSpinner\", \"fields\": {\"_rotation\": [0, 90, 0], \"_mode\": \"Spin\", \"_mover\": " +
           std::to_string(100000 + id) +
           "}},"
           "{\"type\": \"BenchTag\", \"fields\": {\"_name\": \"block\", \"_value\": " +
           n + ", \"_enabledAtStart\": true}}" + LookText(id) + "]" +
           (children.empty() ? "" : ", \"children\": [" + children + "]") + "}";
}

// `roots` roots with `perRoot` - 1 children each; every mover follows the next object.
std::string DocumentText(int roots, int perRoot) {
    const int total = roots * perRoot;
    std::string objects;
    int id = 1;
    for (int r = 0; r < roots; ++r) {
        const int rootId = id++;
        std::string children;
        for (int c = 1; c < perRoot; ++c, ++id) {
            if (!children.empty()) children += ",";
            children += ObjectText(id, id % total + 1, "");
        }
        if (!objects.empty()) objects += ",\n";
        objects += ObjectText(rootId, rootId % total + 1, children);
    }
    return "{\"objects\": [" + objects + "]}";
}

// A content folder with the benchmark's scene and template, removed afterwards.
class BenchContent {
public:
    BenchContent()
        : root_(fs::temp_directory_path() / ("fw-content-bench-" + std::to_string(getpid()))),
          // 2,000 objects: 6,000 game components, 480 renderers sharing one material, 100 particle systems, 40
          // animators
          sceneText_(DocumentText(100, 20)) {
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        fs::create_directories(root_ / "materials");
        fs::create_directories(root_ / "animation");
        std::ofstream(root_ / "materials" / "Bench.mat") << R"({"shader": "Standard", "color": "#8E24AA"})";
        std::ofstream(root_ / "materials" / "Spark.mat") << R"({"shader": "Particles/Additive", "color": "#FFE082"})";
        std::ofstream(root_ / "animation" / "Bench.controller") << R"({"parameters": [{"name": "Go", "type": "bool"}],
            "clips": [{"name": "Bob", "length": 1, "loop": true, "curves": [{"path": "", "position": {"y": [[0, 0], [0.5, 0.2], [1, 0]]}}]}],
            "states": [{"name": "Bob", "clip": "Bob"}]})";
        std::ofstream(root_ / "scenes" / "Bench.json") << sceneText_;
        std::ofstream(root_ / "scenes" / "build.json") << "{\"scenes\": [\"Bench\"]}";
        std::ofstream(root_ / "templates" / "Block.json") << DocumentText(1, 50);  // one root, 49 children
        engine::ContentSystem::Get().SetRoot(root_);
        engine::SceneFiles::Install();
    }
    ~BenchContent() {
        world_.Shutdown();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    engine::testing::TestWorld& World() { return world_; }
    const std::string& SceneText() const { return sceneText_; }

private:
    engine::testing::TestWorld world_;
    fs::path root_;
    std::string sceneText_;
};

}  // namespace

void BM_LoadSceneOf2000ObjectsWithParticlesMaterialsAndAnimators(benchmark::State& state) {
    BenchContent content;
    for (auto _ : state) {
        engine::Scene* scene = engine::SceneManager::LoadSceneImmediate("Bench", engine::LoadSceneMode::Additive);
        state.PauseTiming();
        if (!scene || scene->GetRootCount() != 100) state.SkipWithError("the scene did not load");
        engine::SceneManager::UnloadSceneAsync(*scene);
        content.World().Step(1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LoadSceneOf2000ObjectsWithParticlesMaterialsAndAnimators)->Unit(benchmark::kMillisecond);

// The same scene load and, in the same loop, a bare parse of the scene's JSON text (the floor no loader can go
// below); "ratio" is load over parse. Goal: at most 3.
void BM_LoadScene_SideBySide(benchmark::State& state) {
    BenchContent content;
    double loadSeconds = 0, parseSeconds = 0;
    for (auto _ : state) {
        const double t0 = bench::ThreadSeconds();
        engine::Scene* scene = engine::SceneManager::LoadSceneImmediate("Bench", engine::LoadSceneMode::Additive);
        const double t1 = bench::ThreadSeconds();
        engine::Json parsed = engine::ParseJson(content.SceneText());
        const double t2 = bench::ThreadSeconds();
        benchmark::DoNotOptimize(parsed);
        loadSeconds += t1 - t0;
        parseSeconds += t2 - t1;
        state.PauseTiming();
        if (!scene || scene->GetRootCount() != 100) state.SkipWithError("the scene did not load");
        engine::SceneManager::UnloadSceneAsync(*scene);
        content.World().Step(1);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = loadSeconds / n * 1e3;
    state.counters["parse_ms"] = parseSeconds / n * 1e3;
    state.counters["ratio"] = parseSeconds > 0 ? loadSeconds / parseSeconds : 0;
}
BENCHMARK(BM_LoadScene_SideBySide)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplateOf50Objects(benchmark::State& state) {
    BenchContent content;
    engine::GameObject* original = engine::Templates::Load("templates/Block");
    if (!original) state.SkipWithError("the template did not load");
    std::vector<engine::GameObject*> copies;
    for (auto _ : state) {
        copies.push_back(engine::GameObject::Instantiate(*original));
        if (copies.size() == 256) {
            state.PauseTiming();
            for (auto* c : copies)
                engine::Object::DestroyImmediate(c);
            copies.clear();
            state.ResumeTiming();
        }
    }
    for (auto* c : copies)
        engine::Object::DestroyImmediate(c);
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateTemplateOf50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace bench
