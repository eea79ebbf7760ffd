#pragma once
// A bike on a flat ground in a headless physics world, for the bike tests: one physics step per frame (0.02 s),
// the stats service and a scripted input service registered, and the bike's template fields read through the
// component registry, as content reads them. Values here are the rig's own, chosen for easy numbers; the tuned
// content is tested on the content itself.
#include <cmath>
#include <map>
#include <string>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "framework/input/IInputService.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bike/BikeController.h"
#include "player/bike/BikeStatsComponent.h"
#include "player/bike/Wheel.h"
#include "player/stats/PlayerBikeStats.h"

namespace game::testing {

/// Input held as the test sets it.
class ScriptedInput : public IInputService, public IGameService {
public:
    engine::Vector2 move{0, 0};
    bool jump = false;

    void Initialize() override { onInitialized.Invoke(); }
    engine::Vector2 InputVector() const override { return move; }
    bool JumpButton() const override { return jump; }
    bool FlipButton() const override { return false; }
    void SetActive(bool) override {}
};

/// Remote values the test sets; loaded when the test says so.
class FakeRemoteConfig : public IRemoteConfig, public IGameService {
public:
    bool loaded = false;
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;

    void Initialize() override { onInitialized.Invoke(); }
    bool IsLoaded() const override { return loaded; }
    void LoadConfig() override {
        loaded = true;
        Loaded.Invoke();
    }
    bool GetBool(const std::string& key) override {
        auto it = bools.find(key);
        return it != bools.end() && it->second;
    }
    std::string GetString(const std::string& key) override {
        auto it = strings.find(key);
        return it == strings.end() ? std::string() : it->second;
    }
    int GetInt(const std::string& key) override {
        auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
    float GetFloat(const std::string&) override { return 0; }
};

/// Layers of the rig (names are not needed: masks are written as bits).
constexpr int kBikeLayer = 8;
constexpr int kGroundLayer = 11;
constexpr int kTrampolineLayer = 12;

/// Reads `fields` into a registered component as a content file would; `locals` names objects by local id.
template <class T>
void ReadFields(T& component, const engine::Json& fields, engine::LoadContext& locals) {
    const engine::SerializedType* type = engine::ComponentRegistry::Find<T>();
    locals.ReadFields(*type, type->Cast(component), fields);
}

/// Resumes after the next physics step, before the frame step, and sets the body's velocity: the state the
/// frame step then sees.
inline engine::Routine SetVelocityAfterStep(engine::Ref<engine::Rigidbody> body, engine::Vector3 velocity) {
    co_await engine::NextPhysicsStep{};
    if (engine::Rigidbody* b = body.Get()) b->SetVelocity(velocity);
}

class BikeRig {
public:
    ///@name The rig's bike
    static constexpr float kMass = 10;
    static constexpr float kRideHeight = 0.45f;
    static constexpr float kSpring = 900;
    static constexpr float kMaxSpeed = 10;
    static constexpr float kAcceleration = 10;
    static constexpr float kJumpHeight = 2;
    static constexpr float kMaxAccelForce = 40;
    static constexpr float kCoyoteTime = 0.15f;
    static constexpr float kJumpBufferTime = 0.15f;
    static constexpr float kStep = 0.02f;
    /// Height of the body's origin above the wheels' ray origins.
    static constexpr float kWheelDrop = 0.25f;

    /// The world, the services and a ground; `withGround` false leaves the bike in the air.
    explicit BikeRig(bool withGround = true) {
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<IInputService>(input);
        ServiceLocator::Current()->Register<PlayerBikeStats>(stats);
        stats.Initialize();
        stats.maxSpeed.ChangeBaseValue(kMaxSpeed);
        stats.acceleration.ChangeBaseValue(kAcceleration);
        stats.jumpHeight.ChangeBaseValue(kJumpHeight);
        stats.SetAccelerationFactorFromDot(&flat);
        stats.SetMaxAccelerationForceFactorFromDot(&flat);
        if (withGround) {
            ground = engine::testing::MakeBox("Ground", engine::Vector3(0, -0.5f, 0), engine::Vector3(400, 1, 400))
                         ->GetGameObject();
            ground->SetLayer(kGroundLayer);
        }
    }
    ~BikeRig() {
        world.Shutdown();
        ServiceLocator::Initialize();  // drop the references to this rig's services
    }

    /// A bike resting at ride height above `position` (the ground point under it). `controllerFields` and
    /// `wheelFields` are laid over the rig's values.
    BikeController* MakeBike(engine::Vector3 position = engine::Vector3::zero(), const char* controllerFields = "{}",
                             const char* wheelFields = "{}", bool isPlayer = true) {
        using engine::Vector3;
        engine::Application& app = world.App();
        app.BeginConstruction();
        engine::GameObject* root = engine::GameObject::Create("Bike");
        root->SetLayer(kBikeLayer);
        root->GetTransform()->SetPosition(position + Vector3(0, kRideHeight + kWheelDrop, 0));
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.5f, 0.6f, 1.9f));
        body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(kMass);
        auto* statsComponent = root->AddComponent<BikeStatsComponent>();
        bike = root->AddComponent<BikeController>();

        engine::LoadContext locals("bike rig");
        locals.AddLocal("bike", bike);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* point = engine::GameObject::Create(i == 0 ? "Check Front" : "Check Back");
            point->GetTransform()->SetParent(root->GetTransform(), false);
            point->GetTransform()->SetLocalPosition(Vector3(0, -0.45f, i == 0 ? 0.6f : -0.6f));
            locals.AddLocal(i, point->GetTransform());
        }
        engine::Json wheel = {{"_bikeController", "bike"},
                              {"_rideHeight", kRideHeight},
                              {"_rideSpringStrength", kSpring},
                              {"_rideSpringDamper", 60},
                              {"_tireMass", 0.5},
                              {"_gripFactorFromSpeed", engine::ParseJson("[[0, 1], [1, 1]]")},
                              {"_wheelRaycastLayer", 1 << kGroundLayer},
                              {"_trampolineLayer", 1 << kTrampolineLayer}};
        wheel.merge_patch(engine::ParseJson(wheelFields));
        for (float x : {-0.2f, 0.2f})
            for (float z : {-0.6f, 0.6f}) {
                engine::GameObject* w = engine::GameObject::Create("Wheel");
                w->GetTransform()->SetParent(root->GetTransform(), false);
                w->GetTransform()->SetLocalPosition(Vector3(x, -kWheelDrop, z));
                ReadFields(*w->AddComponent<Wheel>(), wheel, locals);
            }
        engine::Json controller = {{"_uprightJointSpringStrenth", 300}, {"_uprightJointSpringDamper", 4},
                                   {"_maxAccelForce", kMaxAccelForce},  {"_forceScale", {1, 0, 1}},
                                   {"_groundCheckPoints", {0, 1}},      {"_environmentLayer", 1 << kGroundLayer},
                                   {"_coyoteTime", kCoyoteTime},        {"_jumpBufferTime", kJumpBufferTime}};
        controller.merge_patch(engine::ParseJson(controllerFields));
        ReadFields(*bike, controller, locals);
        ReadFields(*statsComponent, engine::Json{{"_isPlayer", isPlayer}}, locals);
        app.EndConstruction();
        return bike;
    }

    ///@name Stepping (one physics step per frame)
    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(float seconds) { world.Step(int(seconds / kStep + 0.5f)); }

    ///@name Reading
    float Speed() const {
        const engine::Vector3 v = body->GetVelocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    float Height() const { return body->GetPosition().y; }
    /// How upright the body stands: its up axis · world up.
    float Uprightness() const { return engine::Vector3::Dot(body->GetRotation() * engine::Vector3::up(), {0, 1, 0}); }

    engine::testing::TestWorld world{engine::testing::OneStepPerFrame()};
    ScriptedInput input;
    FakeRemoteConfig remote;
    PlayerBikeStats stats{remote};
    engine::AnimationCurve flat = engine::AnimationCurve::Constant(-1, 1, 1);
    engine::GameObject* ground = nullptr;
    BikeController* bike = nullptr;
    engine::Rigidbody* body = nullptr;
};

}  // namespace game::testing
