#pragma once
// The bonus service over the shipped bonus configurations in a headless world whose frames last 0.125 s (so run-out
// times add up exactly), with the player registry, the save service and the bike stats registered as the start-up
// registers them. A player with the spring and rocket interactors can be made on demand; the saver starts when the
// test says so, after it has stored what should be loaded.
#include <memory>
#include <string>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "framework/testing/TestComponents.h"
#include "modes/race/ResultValidity.h"
#include "player/bonuses/BonusInteractorsHolder.h"
#include "player/bonuses/BonusService.h"
#include "player/bonuses/BonusesInteractor.h"
#include "player/bonuses/RocketBonusInteractor.h"
#include "player/bonuses/SpringBonusInteractor.h"
#include "player/registry/PlayerService.h"
#include "player/stats/PlayerBikeStats.h"
#include "player/testing/BikeTestRig.h"

namespace game::testing {

/// A player object with the coil and rocket props and the two interactors that show them.
struct BonusPlayer {
    engine::GameObject* root = nullptr;
    engine::GameObject* coil = nullptr;
    engine::GameObject* rocket = nullptr;
};

class BonusRig {
public:
    static constexpr double kFrame = 0.125;

    BonusRig() : world(engine::testing::TestWorld::FrameStep(kFrame)) {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/content");
        ServiceLocator::Initialize();
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<PlayerService>(players);
        locator.Register<SaveLoadService>(save);
        context = engine::GameObject::Create(UpdateContext::OBJECT_NAME)->AddComponent<UpdateContext>();
        stats.maxSpeed.ChangeBaseValue(10);
        stats.acceleration.ChangeBaseValue(10);
        stats.jumpHeight.ChangeBaseValue(2);
        service = std::make_unique<BonusService>(*context, stats);
        locator.Register<BonusService>(*service);
        service->Initialize();
    }
    ~BonusRig() {
        saver.reset();
        world.Shutdown();
        ServiceLocator::Initialize();  // drop the references to this rig's services
    }

    /// Builds the saver, which loads what is stored and saves from then on.
    void StartSaving() { saver = std::make_unique<BonusesInteractor>(*service, save); }
    std::string Saved() const { return save.GetString(BonusesInteractor::SAVE_KEY); }
    Bonus& Get(BonusTag tag) { return *service->GetBonus(tag); }

    /// A registered player whose props start hidden, in a scene with a result validity.
    BonusPlayer MakePlayer() {
        BonusPlayer p;
        validity = engine::GameObject::Create("Result")->AddComponent<ResultValidity>();
        p.root = engine::GameObject::Create("Player Bike");
        auto child = [&](const char* name) {
            engine::GameObject* o = engine::GameObject::Create(name);
            o->GetTransform()->SetParent(p.root->GetTransform(), false);
            return o;
        };
        p.coil = child("Coil");
        p.coil->SetActive(false);
        p.rocket = child("Rocket");
        p.rocket->SetActive(false);
        engine::GameObject* holder = child("Bonus Interactors");
        auto* spring = TestComponents::Add<SpringBonusInteractor>(*holder, R"({"_coil": 1})", {{1, p.coil}});
        auto* rocket = TestComponents::Add<RocketBonusInteractor>(*holder, R"({"_rocket": 1})", {{1, p.rocket}});
        TestComponents::Add<BonusInteractorsHolder>(*holder, R"({"_springBonus": 1, "_rocketBonus": 2})",
                                                    {{1, spring}, {2, rocket}});
        players.RegisterPlayer(p.root->GetTransform());
        return p;
    }

    engine::testing::TestWorld world;
    PlayerService players;
    SaveLoadService save;
    FakeRemoteConfig remote;
    PlayerBikeStats stats{remote};
    UpdateContext* context = nullptr;
    ResultValidity* validity = nullptr;
    std::unique_ptr<BonusService> service;
    std::unique_ptr<BonusesInteractor> saver;
};

}  // namespace game::testing
