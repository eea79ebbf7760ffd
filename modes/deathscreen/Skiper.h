#pragma once
// The level's stage skipper: free skips (spent from SkipStoreService) and skips earned by a rewarded ad. A skip
// marks the run's result invalid, moves the rider on to the next checkpoint and reports "skip". Past the last
// checkpoint there is nothing to skip to, so Skip and FreeSkip then do nothing (a skip there would throw the rider
// back to the start).
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class CheckpointInteractor;
class CheckpointsManager;
class IAdManager;
class LevelAnalytics;
class ResultValidity;
class SkipButton;
class SkipStoreService;

class Skiper : public engine::Component {
    ENGINE_COMPONENT(Skiper)

public:
    static constexpr const char* SKIP_TAG = "button_skip_stage";

    /// True while the run is not finished (progress below 1).
    bool CanSkip() const;
    /// Spends one free skip and skips; nothing without a free skip or while CanSkip is false.
    void FreeSkip();
    /// Skips without spending (a rewarded ad's reward); nothing while CanSkip is false.
    void Skip();
    /// A rewarded ad for a skip under "button_skip_stage_" + `placement`.
    void ShowRewardedAd(const std::string& placement);
    /// Pushes CanSkip into the in-race skip button.
    void SetActiveButton();

    void Start() override;
    void OnDestroy() override;

private:
    void SkipStage(const char* skipType);

    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<SkipButton> _skipButton;
    engine::Ref<ResultValidity> _resultValidity;
    engine::Ref<LevelAnalytics> _levelAnalytics;
    SkipStoreService* _skipStore = nullptr;  // services live for the whole run
    IAdManager* _adManager = nullptr;
};

}  // namespace game
