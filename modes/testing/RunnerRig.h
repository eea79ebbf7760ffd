#pragma once
// Test support for level objects: a headless world with one physics step per frame and the project's runner
// layers named, static trigger volumes, and runners made of a kinematic body with three small colliders spread
// along X (the root at the first, the others 2.5 and 5 units toward -X), moved by their transforms.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bike/BikeController.h"
#include "player/life/DangerZoneDetector.h"
#include "player/testing/BikeTestRig.h"

namespace game::testing {

class RunnerRig {
public:
    static constexpr int kPlayerLayer = 8;
    static constexpr int kGhostLayer = 9;
    static constexpr int kBotLayer = 10;
    /// Offsets of a runner's colliders from its root, along X.
    static constexpr float kColliderOffsets[3] = {0, -2.5f, -5};
    static constexpr float kColliderSize = 0.5f;
    static constexpr float kStep = 0.02f;

    RunnerRig() {
        ServiceLocator::Initialize();
        engine::GameObject::SetLayerName(kPlayerLayer, "Player");
        engine::GameObject::SetLayerName(kGhostLayer, "Ghost");
        engine::GameObject::SetLayerName(kBotLayer, "Bot");
    }
    ~RunnerRig() {
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    /// A static trigger box centred at `position`.
    engine::BoxCollider* MakeVolume(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
        engine::BoxCollider* box = engine::testing::MakeBox(name, position, size);
        box->SetIsTrigger(true);
        return box;
    }

    /// A runner at `position` on `layer` (its three colliders too); with `withDetector` it carries a life state.
    BikeController* MakeRunner(const std::string& name, engine::Vector3 position, int layer = kPlayerLayer,
                               bool withDetector = false) {
        engine::Application& app = world.App();
        app.BeginConstruction();
        engine::GameObject* root = engine::GameObject::Create(name);
        root->SetLayer(layer);
        root->GetTransform()->SetPosition(position);
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* part = engine::GameObject::Create(name + " Part" + std::to_string(i));
            part->SetLayer(layer);
            part->GetTransform()->SetParent(root->GetTransform(), false);
            part->GetTransform()->SetLocalPosition(engine::Vector3(kColliderOffsets[i], 0, 0));
            part->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3::one() * kColliderSize);
        }
        auto* runner = root->AddComponent<BikeController>();
        runner->updateEnabled = false;  // moved by the test, not by input
        if (withDetector) {
            auto* detector = root->AddComponent<DangerZoneDetector>();
            engine::LoadContext locals("runner rig");
            locals.AddLocal("bike", runner);
            ReadFields(*detector, engine::Json{{"_isPlayer", layer == kPlayerLayer}, {"_bikeController", "bike"}},
                       locals);
        }
        app.EndConstruction();
        return runner;
    }

    /// Moves a runner's root (its body follows at the next step).
    static void MoveTo(BikeController* runner, engine::Vector3 position) {
        runner->GetTransform()->SetPosition(position);
    }

    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(float seconds) { world.Step(int(seconds / kStep + 0.5f)); }

    engine::testing::TestWorld world{engine::testing::OneStepPerFrame()};
};

}  // namespace game::testing
