// Cost of our physics step against Bullet's own for the same world and the same queries: a course of 500 static
// boxes with 50 trigger volumes, and 100 bike-sized bodies driving about on it, each casting four 1.3 m rays down
// and checking one small sphere below it every step, as a bike does.
//
// Ours is the whole step as the frame runs it (transform push, Bullet step, write-back, trigger and collision
// bookkeeping and callbacks) plus the queries through the Physics facade; Bullet's is stepSimulation plus the same
// queries through btCollisionWorld::rayTest and contactTest. The side-by-side run reports both and their ratio.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/ThreadClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestWorld.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kTilesX = 25, kTilesZ = 20;  // 500 course boxes
constexpr int kTriggers = 50;
constexpr int kBodies = 100;
constexpr float kTile = 4.0f;
const Vector3 kBikeSize(1.0f, 0.6f, 1.8f);
const Vector3 kWheels[4] = {{-0.4f, 0, 0.8f}, {0.4f, 0, 0.8f}, {-0.4f, 0, -0.8f}, {0.4f, 0, -0.8f}};
constexpr int kCourseLayer = 8, kTriggerLayer = 9, kBikeLayer = 10;

Vector3 TilePosition(int i) {
    return {float(i % kTilesX) * kTile, -0.5f, float(i / kTilesX) * kTile};
}
Vector3 TriggerPosition(int i) {
    return {float((i * 7) % kTilesX) * kTile, 1.0f, float((i * 3) % kTilesZ) * kTile};
}
Vector3 BikePosition(int i) {
    return {6.0f + float(i % 10) * 9.0f, 0.35f, 6.0f + float(i / 10) * 7.0f};
}
// Each bike drives a slow circle of its own, so bodies cross trigger volumes and tiles all the time.
Vector3 DriveForce(int i, int step) {
    const float a = float(step) * 0.05f + float(i);
    return Vector3(std::sin(a), 0, std::cos(a)) * 8.0f;
}

// Counts trigger and collision callbacks, standing in for the game's level triggers and bike logic.
struct Counter : Component {
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    void OnCollisionEnter(const Collision&) override { ++events; }
};

// Our engine's world, built from components.
class EngineScene {
public:
    EngineScene() : app_(testing::TestWorld::FrameStep(kStep)) {
        for (int i = 0; i < kTilesX * kTilesZ; ++i) {
            GameObject* go = GameObject::Create("Tile");
            go->SetLayer(kCourseLayer);
            go->GetTransform()->SetPosition(TilePosition(i));
            go->AddComponent<BoxCollider>()->SetSize(Vector3(kTile, 1, kTile));
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* go = GameObject::Create("Trigger");
            go->SetLayer(kTriggerLayer);
            go->GetTransform()->SetPosition(TriggerPosition(i));
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(Vector3(kTile, 2, kTile));
            box->SetIsTrigger(true);
            go->AddComponent<Counter>();
        }
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = GameObject::Create("Bike");
            go->SetLayer(kBikeLayer);
            go->GetTransform()->SetPosition(BikePosition(i));
            go->AddComponent<BoxCollider>()->SetSize(kBikeSize);
            auto* body = go->AddComponent<Rigidbody>();
            body->SetSleepThreshold(0);
            go->AddComponent<Counter>();
            bodies_.push_back(body);
        }
        physics_ = &PhysicsWorld::Get();
        for (int i = 0; i < 50; ++i)
            Step();  // settle onto the course
    }

    void Step(bool overlap = true) {
        const int ground = 1 << kCourseLayer;
        for (int i = 0; i < kBodies; ++i) {
            Rigidbody* body = bodies_[size_t(i)];
            body->AddForce(DriveForce(i, steps_));
            const Vector3 position = body->GetPosition();
            const Quaternion rotation = body->GetRotation();
            for (const Vector3& wheel : kWheels)
                hits_ += Physics::Raycast(position + rotation * wheel, Vector3::down(), hit_, 1.3f, ground);
            if (overlap)
                hits_ += Physics::OverlapSphereNonAlloc(position + Vector3(0, -0.4f, 0), 0.1f, buffer_, ground);
        }
        physics_->PhysicsStep(kStep);
        ++steps_;
    }
    long Hits() const { return hits_; }
    int Steps() const { return steps_; }

private:
    testing::TestWorld app_;
    PhysicsWorld* physics_ = nullptr;
    std::vector<Rigidbody*> bodies_;
    RaycastHit hit_;
    Ref<Collider> buffer_[1];
    int steps_ = 0;
    long hits_ = 0;
};

// The same world made directly in Bullet, tuned the same way (static objects asleep, only moving bounds refreshed).
class BulletScene {
public:
    BulletScene()
        : dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_),
          tileShape_(btVector3(kTile * 0.5f, 0.5f, kTile * 0.5f)),
          triggerShape_(btVector3(kTile * 0.5f, 1.0f, kTile * 0.5f)),
          bikeShape_(btVector3(kBikeSize.x * 0.5f, kBikeSize.y * 0.5f, kBikeSize.z * 0.5f)),
          probeShape_(0.1f) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        const int course = 1 << kCourseLayer, trigger = 1 << kTriggerLayer, bike = 1 << kBikeLayer;
        for (int i = 0; i < kTilesX * kTilesZ; ++i) {
            auto& o = Add(&tileShape_, TilePosition(i), btCollisionObject::CF_STATIC_OBJECT);
            world_.addCollisionObject(&o, course, bike);
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto& o = Add(&triggerShape_, TriggerPosition(i),
                          btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_.addCollisionObject(&o, trigger, bike);
        }
        btVector3 inertia;
        bikeShape_.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &bikeShape_, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(BikePosition(i))));
            body->setDamping(0, 0.049f);
            body->forceActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get(), bike, course | trigger | bike);
            bodies_.push_back(std::move(body));
        }
        probe_.setCollisionShape(&probeShape_);
        for (int i = 0; i < 50; ++i)
            Step();
    }
    ~BulletScene() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        for (auto& o : objects_)
            world_.removeCollisionObject(o.get());
    }

    void Step(bool overlap = true) {
        const int ground = 1 << kCourseLayer;
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody& body = *bodies_[size_t(i)];
            body.applyCentralForce(ToBt(DriveForce(i, steps_)));
            const btTransform& t = body.getWorldTransform();
            for (const Vector3& wheel : kWheels) {
                const btVector3 from = t * ToBt(wheel);
                const btVector3 to = from - btVector3(0, 1.3f, 0);
                btCollisionWorld::ClosestRayResultCallback ray(from, to);
                ray.m_collisionFilterGroup = 1 << kBikeLayer;
                ray.m_collisionFilterMask = ground;
                world_.rayTest(from, to, ray);
                hits_ += ray.hasHit();
            }
            if (!overlap) continue;
            struct Count : btCollisionWorld::ContactResultCallback {
                int n = 0;
                btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                         const btCollisionObjectWrapper*, int, int) override {
                    ++n;
                    return 0;
                }
            } count;
            count.m_collisionFilterGroup = 1 << kBikeLayer;
            count.m_collisionFilterMask = ground;
            probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), t.getOrigin() - btVector3(0, 0.4f, 0)));
            world_.contactTest(&probe_, count);
            hits_ += count.n > 0;
        }
        world_.stepSimulation(kStep, 0, kStep);
        ++steps_;
    }
    long Hits() const { return hits_; }
    int Steps() const { return steps_; }

private:
    static btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
    btCollisionObject& Add(btCollisionShape* shape, const Vector3& position, int flags) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
        o->setCollisionFlags(flags);
        o->forceActivationState(ISLAND_SLEEPING);
        objects_.push_back(std::move(o));
        return *objects_.back();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape tileShape_, triggerShape_, bikeShape_;
    btSphereShape probeShape_;
    btCollisionObject probe_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    int steps_ = 0;
    long hits_ = 0;
};

void BM_PhysicsStep_Engine(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state)
        scene.Step();
    benchmark::DoNotOptimize(scene.Hits());
}
BENCHMARK(BM_PhysicsStep_Engine)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_BulletOnly(benchmark::State& state) {
    BulletScene scene;
    for (auto _ : state)
        scene.Step();
    benchmark::DoNotOptimize(scene.Hits());
}
BENCHMARK(BM_PhysicsStep_BulletOnly)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn in the same loop, so machine noise hits them alike; reports the ratio. Argument 1
// runs the full query set, 0 the rays only (Bullet's contactTest is the costly part of its side).
void BM_PhysicsStep_SideBySide(benchmark::State& state) {
    const bool overlap = state.range(0) != 0;
    EngineScene ours;
    BulletScene bullet;
    double oursSeconds = 0, bulletSeconds = 0;
    for (auto _ : state) {
        const double t0 = bench::ThreadSeconds();
        ours.Step(overlap);
        const double t1 = bench::ThreadSeconds();
        bullet.Step(overlap);
        const double t2 = bench::ThreadSeconds();
        oursSeconds += t1 - t0;
        bulletSeconds += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["engine_us"] = oursSeconds / n * 1e6;
    state.counters["bullet_us"] = bulletSeconds / n * 1e6;
    state.counters["ratio"] = bulletSeconds > 0 ? oursSeconds / bulletSeconds : 0;
    // Both answer the same queries about the same world: the hit counts per step should be alike.
    state.counters["engine_hits"] = double(ours.Hits()) / ours.Steps();
    state.counters["bullet_hits"] = double(bullet.Hits()) / bullet.Steps();
}
BENCHMARK(BM_PhysicsStep_SideBySide)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
