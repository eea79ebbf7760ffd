// Cost of real bikes: 100 copies of the "Player Bike" template (controller, stats and four wheels, with the
// content's tuning) driving circles and jumping now and then on flat ground, so they also bump into each other.
// Each iteration is one frame of one physics step as the app runs it: the bikes' and wheels' physics steps (their
// rays and overlaps), the world's step and the bikes' frame steps. "per_bike_step" is the time per bike and step.
//
// The second case is the same bodies with the bike components switched off (resting on their colliders), for
// what the world costs without the bike logic.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "SourcePaths.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/TestWorld.h"
#include "framework/input/IInputService.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bike/BikeController.h"
#include "player/bike/Wheel.h"
#include "player/stats/PlayerBikeStats.h"

namespace {

using namespace engine;

constexpr int kBikes = 100;

// A thumb that steers round and round and taps jump every two seconds.
class CirclingInput : public game::IInputService, public game::IGameService {
public:
    int step = 0;
    void Initialize() override { onInitialized.Invoke(); }
    Vector2 InputVector() const override {
        const float a = float(step) * 0.04f;
        return {std::sin(a), std::cos(a)};
    }
    bool JumpButton() const override { return step % 100 < 2; }
    bool FlipButton() const override { return false; }
    void SetActive(bool) override {}
};

class NoRemoteConfig : public game::IRemoteConfig {
public:
    bool IsLoaded() const override { return true; }
    void LoadConfig() override {}
    bool GetBool(const std::string&) override { return false; }
    std::string GetString(const std::string&) override { return {}; }
    int GetInt(const std::string&) override { return 0; }
    float GetFloat(const std::string&) override { return 0; }
};

class BikeField {
public:
    // Frames of one physics step each.
    explicit BikeField(bool bikeLogic) : world_(testing::TestWorld::FrameStep(0.02)) {
        PhysicsWorld::Get().Configure(PhysicsSettings::Load(FW_CONTENT_DIR "/physics.json"));
        game::ServiceLocator::Initialize();
        game::ServiceLocator::Current()->Register<game::IInputService>(input_);
        game::ServiceLocator::Current()->Register<game::PlayerBikeStats>(stats_);
        stats_.Initialize();
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(LayerMask::NameToLayer("Ground"));
        ground->GetTransform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(2000, 1, 2000));
        for (int i = 0; i < kBikes; ++i) {
            const Vector3 at(float(i % 10) * 8.0f, 0.7f, float(i / 10) * 8.0f);
            GameObject* bike = Templates::Instantiate("templates/Player Bike", at, Quaternion::identity());
            if (bikeLogic) continue;
            bike->GetComponent<game::BikeController>()->SetEnabled(false);
            std::vector<game::Wheel*> wheels;
            bike->GetComponentsInChildren(wheels);
            for (game::Wheel* wheel : wheels)
                wheel->SetEnabled(false);
        }
        for (int i = 0; i < 50; ++i)
            Step();  // settle and get going
    }
    ~BikeField() {
        world_.Shutdown();
        game::ServiceLocator::Initialize();
    }
    void Step() {
        ++input_.step;
        world_.Step();
    }

private:
    testing::TestWorld world_;
    CirclingInput input_;
    NoRemoteConfig remote_;
    game::PlayerBikeStats stats_{remote_};
};

void Report(benchmark::State& state) {
    state.counters["per_bike_step"] = benchmark::Counter(double(state.iterations()) * kBikes,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlayerBikes(benchmark::State& state) {
    BikeField field(true);
    for (auto _ : state)
        field.Step();
    Report(state);
}
BENCHMARK(BM_PlayerBikes)->Unit(benchmark::kMicrosecond);

void BM_BikeBodiesWithoutBikeLogic(benchmark::State& state) {
    BikeField field(false);
    for (auto _ : state)
        field.Step();
    Report(state);
}
BENCHMARK(BM_BikeBodiesWithoutBikeLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
