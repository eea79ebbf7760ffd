#pragma once
// Test support for the run's timer and the win screen: the mode switch's rig with the level catalogue, the offer
// trigger, the review count, an input service and an ad policy the test drives, the classic obby entered, a level
// of numbered checkpoints and a player that reaches them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "framework/input/IInputService.h"
#include "framework/persistence/SessionCounter.h"
#include "framework/popups/PopupArbiter.h"
#include "meta/review/InAppReviewService.h"
#include "modes/checkpoints/Checkpoint.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/table/ClassicObbyMode.h"
#include "modes/testing/ModeSwitchRig.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/offers/FullscreenOfferTriggerService.h"
#include "monetization/rewards/RewardedAdSaveSystem.h"
#include "monetization/testing/ScriptedRewardedAds.h"
#include "player/checkpoints/CheckpointInteractor.h"

namespace game::testing {

/// Input that remembers whether it is on.
class SwitchedInput : public IInputService, public IGameService {
public:
    bool active = true;
    void Initialize() override { onInitialized.Invoke(); }
    engine::Vector2 InputVector() const override { return {0, 0}; }
    bool JumpButton() const override { return false; }
    bool FlipButton() const override { return false; }
    void SetActive(bool on) override { active = on; }
};

class RaceRig : public ModeSwitchRig {
public:
    RaceRig() {
        ServiceLocator& locator = *ServiceLocator::Current();
        SaveLoadService& save = ServiceLocator::GetService<SaveLoadService>();
        locator.Register<WorldsDataService>(std::make_unique<WorldsDataService>());
        locator.Register<LevelService>(
            std::make_unique<LevelService>(save, remote, *manager, ServiceLocator::GetService<WorldsDataService>()));
        levels = &ServiceLocator::GetService<LevelService>();
        locator.Register<SessionCounter>(std::make_unique<SessionCounter>(save));
        locator.Register<FullscreenOfferTriggerService>(
            std::make_unique<FullscreenOfferTriggerService>(remote, ServiceLocator::GetService<SessionCounter>()));
        offers = &ServiceLocator::GetService<FullscreenOfferTriggerService>();
        locator.Register<PopupArbiter>(std::make_unique<PopupArbiter>(*context));
        locator.Register<InAppReviewService>(
            std::make_unique<InAppReviewService>(*context, save, ServiceLocator::GetService<PopupArbiter>(), remote));
        review = &ServiceLocator::GetService<InAppReviewService>();
        locator.Register<IInputService>(std::make_unique<SwitchedInput>());
        input = static_cast<SwitchedInput*>(&ServiceLocator::GetService<IInputService>());
        locator.Register<IAdManager>(std::make_unique<ScriptedRewardedAds>());
        rewardedAds = static_cast<ScriptedRewardedAds*>(&ServiceLocator::GetService<IAdManager>());
        locator.Register<RewardedAdSaveSystem>(std::make_unique<RewardedAdSaveSystem>(save));
        RegisterScene(ClassicObbyMode::SCENE_NAME);
        RegisterScene("Playroom");
    }

    /// Enters `mode` and makes `count` checkpoints handed to a new manager, with a player to reach them.
    void StartLevel(GameModeType mode, int count) {
        Enter(mode);
        checkpointsManager = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
        std::vector<engine::Ref<Checkpoint>> made;
        for (int i = 1; i <= count; ++i)
            made.emplace_back(
                engine::GameObject::Create("Checkpoint " + std::to_string(i))->AddComponent<Checkpoint>());
        checkpointsManager->SetupCheckpoints(made);
        player = engine::GameObject::Create("Player");
        playerCollider = player->AddComponent<engine::BoxCollider>();
        player->AddComponent<CheckpointInteractor>();
    }
    /// The player enters checkpoint `number`, as the physics reports it.
    void Reach(int number) { checkpointsManager->GetChecpoint(number)->OnTriggerEnter(*playerCollider); }

    LevelService* levels = nullptr;
    FullscreenOfferTriggerService* offers = nullptr;
    InAppReviewService* review = nullptr;
    SwitchedInput* input = nullptr;
    ScriptedRewardedAds* rewardedAds = nullptr;
    CheckpointsManager* checkpointsManager = nullptr;
    engine::GameObject* player = nullptr;
    engine::Collider* playerCollider = nullptr;
};

}  // namespace game::testing
