#pragma once
// Test support for checkpoints and the player's life: a headless world with one physics step per frame, the
// player service and a remote configuration registered, a level of numbered checkpoints 10 m apart along Z (each a
// trigger box with a flag and a ground circle) handed to a manager, and a player body with its interactor.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestComponents.h"
#include "modes/checkpoints/Checkpoint.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/registry/PlayerService.h"
#include "player/testing/BikeTestRig.h"

namespace game::testing {

class CheckpointRig {
public:
    static constexpr float kSpacing = 10;
    /// The reached colour of the rig's checkpoints.
    static constexpr engine::Color kReached{0.1f, 0.9f, 0.2f, 1};

    CheckpointRig() {
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<PlayerService>(players);
        ServiceLocator::Current()->Register<IRemoteConfig>(remote);
        manager = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
        flagMaterial = assets.Keep(
            engine::Material::Create(*engine::RenderSystem::Get().GetBuiltinMaterial(engine::BuiltinMaterial::Lit)));
        flagMaterial->SetColor(engine::Color::white());
    }
    ~CheckpointRig() {
        world.Shutdown();
        ServiceLocator::Initialize();  // drop the references to this rig's services
    }

    /// `count` checkpoints at z = 10, 20, ... (turned 90° about Y, flags tilted), handed to the manager.
    std::vector<engine::Ref<Checkpoint>> MakeLevel(int count) {
        std::vector<engine::Ref<Checkpoint>> made;
        for (int i = 1; i <= count; ++i)
            made.emplace_back(MakeCheckpoint(engine::Vector3(0, 0, kSpacing * i), flagMaterial));
        manager->SetupCheckpoints(made);
        checkpoints = made;
        return made;
    }

    /// One checkpoint, not handed to a manager (any test world); its flag draws with `flagMaterial` (the built-in
    /// lit one when null), shared as a template's flags share theirs.
    static Checkpoint* MakeCheckpoint(engine::Vector3 position, engine::Material* flagMaterial = nullptr) {
        engine::GameObject* root = engine::GameObject::Create("Checkpoint");
        root->GetTransform()->SetPosition(position);
        root->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(4, 2, 4));
        box->SetIsTrigger(true);
        engine::GameObject* flag = engine::GameObject::Create("Flag");
        flag->GetTransform()->SetParent(root->GetTransform(), false);
        flag->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
        auto* flagRenderer = flag->AddComponent<engine::MeshRenderer>();
        flagRenderer->SetSharedMaterial(
            flagMaterial ? flagMaterial : engine::RenderSystem::Get().GetBuiltinMaterial(engine::BuiltinMaterial::Lit));
        engine::GameObject* circle = engine::GameObject::Create("Circle");
        circle->GetTransform()->SetParent(root->GetTransform(), false);
        auto* circleRenderer = circle->AddComponent<engine::SpriteRenderer>();
        return TestComponents::Add<Checkpoint>(
            *root,
            R"({"_reachedColor": [0.1, 0.9, 0.2, 1], "_animationDuration": 0.2, "_flagTransform": 1,
                "_flagRenderer": 2, "_circleRenderer": 3})",
            {{1, flag->GetTransform()}, {2, flagRenderer}, {3, circleRenderer}});
    }

    /// A player body at `position` (gravity off unless asked) with a collider and its interactor; more
    /// components can be added before it is registered.
    CheckpointInteractor* MakePlayer(engine::Vector3 position = engine::Vector3::zero(), bool gravity = false) {
        body = engine::testing::MakeBody("Player", position, gravity);
        player = body->GetGameObject();
        interactor = TestComponents::Add<CheckpointInteractor>(
            *player, R"({"_rigidbody": 1, "_checkpointsManager": 2})", {{1, body}, {2, manager}});
        return interactor;
    }

    /// Lets the player's collider enter checkpoint `number`, as the physics reports it.
    void Enter(int number) { manager->GetChecpoint(number)->OnTriggerEnter(*player->GetComponent<engine::Collider>()); }

    /// Numbers of the checkpoints that are reached.
    std::vector<int> Reached() const {
        std::vector<int> numbers;
        for (const engine::Ref<Checkpoint>& checkpoint : checkpoints)
            if (checkpoint && checkpoint->IsReached()) numbers.push_back(checkpoint->Number());
        return numbers;
    }

    engine::testing::TestWorld world{engine::testing::OneStepPerFrame()};
    engine::testing::TestAssets assets;
    /// The material every flag of the level shares.
    engine::Material* flagMaterial = nullptr;
    PlayerService players;
    FakeRemoteConfig remote;
    CheckpointsManager* manager = nullptr;
    std::vector<engine::Ref<Checkpoint>> checkpoints;
    engine::GameObject* player = nullptr;
    engine::Rigidbody* body = nullptr;
    CheckpointInteractor* interactor = nullptr;
};

/// 1..n.
inline std::vector<int> Upto(int n) {
    std::vector<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers.push_back(i);
    return numbers;
}

}  // namespace game::testing
