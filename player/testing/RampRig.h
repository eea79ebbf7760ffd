#pragma once
// A level with ramps for the ramp tests: 0.02 s frames, the remote values and the player registry registered, the
// shipped ramp template in a pool of 3, a spawner and, on demand, a resting player's bike and the ramp button.
#include <string>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "player/abilities/RampButtonView.h"
#include "player/abilities/RampButtonViewModel.h"
#include "player/abilities/RampPool.h"
#include "player/abilities/RampSpawner.h"
#include "player/registry/PlayerService.h"
#include "player/testing/BikeTestRig.h"
#include "player/testing/StubBike.h"

namespace game::testing {

class RampRig {
public:
    static constexpr float kFrame = 0.02f;

    /// The services, the pool and a spawner of 3 charges, 5 s reload, 6 s ramps at distance 3 (started on the next
    /// frame).
    RampRig() {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/content");
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<IRemoteConfig>(remote);
        ServiceLocator::Current()->Register<PlayerService>(players);
        players.Initialize();
        engine::LoadContext locals("ramp rig");
        pool = engine::GameObject::Create("Ramp Pool")->AddComponent<RampPool>();
        ReadFields(*pool, engine::ParseJson(R"({"_rampPrefab": {"file": "templates/Ramp.json"}, "_count": 3})"),
                   locals);
        spawner = engine::GameObject::Create("Ramp Spawner")->AddComponent<RampSpawner>();
        ReadFields(*spawner,
                   engine::ParseJson(R"({"_distance": 3, "_maxRamp": 3, "_reloadTime": 5, "_rampLifetime": 6})"),
                   locals);
    }
    ~RampRig() {
        world.Shutdown();
        ServiceLocator::Initialize();  // drop the references to this rig's services
    }

    /// A registered player's bike resting at `position`, facing along `yaw` (degrees).
    StubBike* MakePlayer(engine::Vector3 position = {0, 0.7f, 0}, float yaw = 0) {
        engine::GameObject* root = engine::GameObject::Create("Player Bike");
        root->GetTransform()->SetPosition(position);
        root->GetTransform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        auto* bike = root->AddComponent<StubBike>();
        players.RegisterPlayer(root->GetTransform());
        return bike;
    }

    /// The ramp button: a count text, a filled reload image and the button, driven by a view model that finds
    /// the scene's spawner itself.
    RampButtonViewModel* MakeButton() {
        engine::LoadContext locals("ramp button");
        engine::GameObject* root = engine::GameObject::Create("Ramp Button");
        button = root->AddComponent<engine::Button>();
        auto child = [&](const char* name) {
            engine::GameObject* o = engine::GameObject::Create(name);
            o->GetTransform()->SetParent(root->GetTransform(), false);
            return o;
        };
        count = child("Count")->AddComponent<engine::Text>();
        reload = child("Reload")->AddComponent<engine::Image>();
        reload->SetType(engine::Image::Type::Filled);
        locals.AddLocal("count", count);
        locals.AddLocal("reload", reload);
        locals.AddLocal("button", button);
        view = root->AddComponent<RampButtonView>();
        ReadFields(*view, engine::ParseJson(R"({"_reload": "reload", "_count": "count", "_button": "button"})"),
                   locals);
        locals.AddLocal("view", view);
        auto* model = engine::GameObject::Create("Ramp Button Model")->AddComponent<RampButtonViewModel>();
        ReadFields(*model, engine::ParseJson(R"({"_rampButtonView": "view"})"), locals);
        return model;
    }

    /// Ramps of the pool that stand now.
    int Standing() const {
        int standing = 0;
        if (const PoolMono<Ramp>* ramps = pool->Pool())
            for (const engine::Ref<Ramp>& ramp : ramps->GetElements())
                standing += ramp && ramp->GetGameObject()->IsActiveInHierarchy();
        return standing;
    }

    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(float seconds) { world.Step(int(seconds / kFrame + 0.5f)); }
    /// Loads remote ints (over none).
    void LoadRemote(std::map<std::string, int> ints) {
        remote.ints = std::move(ints);
        remote.LoadConfig();
    }

    engine::testing::TestWorld world{engine::testing::OneStepPerFrame()};
    FakeRemoteConfig remote;
    PlayerService players;
    RampPool* pool = nullptr;
    RampSpawner* spawner = nullptr;
    RampButtonView* view = nullptr;
    engine::Button* button = nullptr;
    engine::Text* count = nullptr;
    engine::Image* reload = nullptr;
};

}  // namespace game::testing
