// Cost of real bikes: 100 copies of the "Player Bike" template (controller, stats and four wheels, with the
// content's tuning) on flat ground, each driving the same circle of its own (far enough apart never to meet) and
// jumping once per lap. An iteration is one lap, 100 frames of one physics step each as the app runs them: the
// bikes' and wheels' physics steps (their rays and overlaps), the world's step and the bikes' frame steps, so every
// iteration does the same work. "per_bike_step" is the time per bike and step.
//
// The second case is the same bodies with the bike components switched off (resting on their colliders), for
// what the world costs without the bike logic. The side-by-side case sets the bikes against their floor: the same
// bodies in bare Bullet, each casting the same five rays per step (four wheels, one ground check) and floating on
// the forces those rays give.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "SourcePaths.h"
#include "bench/ThreadClock.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/TestWorld.h"
#include "framework/input/IInputService.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bike/BikeContentTypes.h"
#include "player/bike/BikeController.h"
#include "player/bike/Wheel.h"
#include "player/stats/PlayerBikeStats.h"
#include "telemetry/remoteconfig/IRemoteConfig.h"

namespace {

using namespace engine;

constexpr int kBikes = 100;
constexpr int kLap = 100;          // steps of one lap of the circle, and of one iteration
constexpr float kSpacing = 30.0f;  // between the bikes' circles (each about 8 m across)

Vector3 BikeStart(int i) {
    return {float(i % 10) * kSpacing, 0.7f, float(i / 10) * kSpacing};
}

// A thumb that steers round a circle once per lap and taps jump once per lap.
class CirclingInput : public game::IInputService, public game::IGameService {
public:
    int step = 0;
    void Initialize() override { onInitialized.Invoke(); }
    Vector2 InputVector() const override {
        const float a = float(step % kLap) * (2 * Mathf::PI / kLap);
        return {std::sin(a), std::cos(a)};
    }
    bool JumpButton() const override { return step % kLap < 2; }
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
        game::BikeContentTypes::Link();
        game::ServiceLocator::Initialize();
        game::ServiceLocator::Current()->Register<game::IInputService>(input_);
        game::ServiceLocator::Current()->Register<game::PlayerBikeStats>(stats_);
        stats_.Initialize();
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(LayerMask::NameToLayer("Ground"));
        ground->GetTransform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(2000, 1, 2000));
        for (int i = 0; i < kBikes; ++i) {
            GameObject* bike = Templates::Instantiate("templates/Player Bike", BikeStart(i), Quaternion::identity());
            if (bikeLogic) continue;
            bike->GetComponent<game::BikeController>()->SetEnabled(false);
            std::vector<game::Wheel*> wheels;
            bike->GetComponentsInChildren(wheels);
            for (game::Wheel* wheel : wheels)
                wheel->SetEnabled(false);
        }
        for (int i = 0; i < 3 * kLap; ++i)
            Step();  // settle and get round the circle
    }
    ~BikeField() {
        world_.Shutdown();
        game::ServiceLocator::Initialize();
    }
    void Step() {
        ++input_.step;
        world_.Step();
    }
    void Lap() {
        for (int i = 0; i < kLap; ++i)
            Step();
    }

private:
    testing::TestWorld world_;
    CirclingInput input_;
    NoRemoteConfig remote_;
    game::PlayerBikeStats stats_{remote_};
};

// The floor: the bikes' bodies in bare Bullet, each casting the bike's five rays per step and held up by a
// spring on each wheel ray, driven round a circle by a plain force. The numbers only keep the bodies floating and
// moving as the real bikes do; what is measured is Bullet's step and the rays.
class BulletBikes {
public:
    BulletBikes()
        : dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_),
          groundShape_(btVector3(1000, 0.5f, 1000)),
          bikeShape_(btVector3(0.25f, 0.3f, 0.95f)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        ground_.setCollisionShape(&groundShape_);
        ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world_.addCollisionObject(&ground_, kGround, kBike);
        btVector3 inertia;
        bikeShape_.calculateLocalInertia(kMass, inertia);
        for (int i = 0; i < kBikes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &bikeShape_, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const Vector3 at = BikeStart(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            body->setDamping(0, 0.05f);
            body->setAngularFactor(btVector3(0, 1, 0));  // the bike's upright torque, in one line
            body->forceActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get(), kBike, kGround | kBike);
            bodies_.push_back(std::move(body));
        }
        for (int i = 0; i < 3 * kLap; ++i)
            Step();
    }
    ~BulletBikes() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        world_.removeCollisionObject(&ground_);
    }
    void Step() {
        const float a = float(step_ % kLap) * (2 * Mathf::PI / kLap);
        const btVector3 drive(std::sin(a) * 120.0f, 0, std::cos(a) * 120.0f);
        for (auto& body : bodies_) {
            const btTransform& t = body->getWorldTransform();
            const btVector3 velocity = body->getLinearVelocity();
            for (const btVector3& wheel : kWheels) {
                const btVector3 from = t * wheel;
                const float distance = Ray(from, 1.3f);
                if (distance < 0) continue;
                const float spring = (kRide - distance) * kSpring - velocity.y() * kDamper;
                body->applyForce(btVector3(0, spring, 0), from - t.getOrigin());
            }
            grounded_ += Ray(t * btVector3(0, -0.45f, 0.6f), 0.4f) >= 0;
            body->applyCentralForce(drive);
        }
        world_.stepSimulation(0.02f, 0, 0.02f);
        ++step_;
    }
    void Lap() {
        for (int i = 0; i < kLap; ++i)
            Step();
    }
    long Grounded() const { return grounded_; }

private:
    static constexpr float kMass = 10, kRide = 1.1f, kSpring = 250, kDamper = 35;
    static constexpr int kGround = 1 << 11, kBike = 1 << 8;
    inline static const btVector3 kWheels[4] = {
        {-0.2f, 0.35f, 0.6f}, {0.2f, 0.35f, 0.6f}, {-0.2f, 0.35f, -0.6f}, {0.2f, 0.35f, -0.6f}};

    // Distance to the ground straight down from `from`, or -1 within `length`.
    float Ray(const btVector3& from, float length) {
        const btVector3 to = from - btVector3(0, length, 0);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        ray.m_collisionFilterGroup = kBike;
        ray.m_collisionFilterMask = kGround;
        world_.rayTest(from, to, ray);
        return ray.hasHit() ? ray.m_closestHitFraction * length : -1;
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape groundShape_, bikeShape_;
    btCollisionObject ground_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    int step_ = 0;
    long grounded_ = 0;
};

void Report(benchmark::State& state) {
    state.counters["per_bike_step"] = benchmark::Counter(double(state.iterations()) * kBikes * kLap,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlayerBikes(benchmark::State& state) {
    BikeField field(true);
    for (auto _ : state)
        field.Lap();
    Report(state);
}
BENCHMARK(BM_PlayerBikes)->Unit(benchmark::kMillisecond);

void BM_BikeBodiesWithoutBikeLogic(benchmark::State& state) {
    BikeField field(false);
    for (auto _ : state)
        field.Lap();
    Report(state);
}
BENCHMARK(BM_BikeBodiesWithoutBikeLogic)->Unit(benchmark::kMillisecond);

// A lap of the real bikes and a lap of their floor in turn, in the same loop, so machine noise hits both alike;
// the figures are per bike and step, "ratio" is ours over bare Bullet. Goal: at most 1.3.
void BM_PlayerBikes_SideBySide(benchmark::State& state) {
    BikeField field(true);
    BulletBikes bullet;
    double oursSeconds = 0, bulletSeconds = 0;
    for (auto _ : state) {
        const double t0 = bench::ThreadSeconds();
        field.Lap();
        const double t1 = bench::ThreadSeconds();
        bullet.Lap();
        const double t2 = bench::ThreadSeconds();
        oursSeconds += t1 - t0;
        bulletSeconds += t2 - t1;
    }
    const double steps = double(state.iterations()) * kBikes * kLap;
    state.counters["engine_us"] = oursSeconds / steps * 1e6;
    state.counters["bullet_us"] = bulletSeconds / steps * 1e6;
    state.counters["ratio"] = bulletSeconds > 0 ? oursSeconds / bulletSeconds : 0;
    benchmark::DoNotOptimize(bullet.Grounded());
}
BENCHMARK(BM_PlayerBikes_SideBySide)->Unit(benchmark::kMillisecond);

}  // namespace
