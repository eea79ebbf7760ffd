/*
 * There are two ways to skip: FreeSkip pays from the store, and ShowRewardedAd calls Skip as its
 * reward. Both check CanSkip and end in SkipStage, which changes the run and reports it. The same
 * CanSkip value is pushed to the skip button at start and on each progress update, so the button
 * and the actions follow one rule.
 */
#include "modes/deathscreen/Skiper.h"

#include "framework/startup/ServiceLocator.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/deathscreen/SkipButton.h"
#include "modes/levels/SkipStoreService.h"
#include "modes/race/ResultValidity.h"
#include "monetization/ads/IAdManager.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "telemetry/analytics/Analytics.h"
#include "telemetry/trackers/LevelAnalytics.h"

namespace game {

FW_REGISTER_COMPONENT(Skiper, FW_FIELD(_checkpointInteractor), FW_FIELD(_checkpointsManager), FW_FIELD(_skipButton),
                      FW_FIELD(_resultValidity), FW_FIELD(_levelAnalytics), FW_METHOD(FreeSkip),
                      FW_METHOD(ShowRewardedAd))

bool Skiper::CanSkip() const {
    // Without a manager the answer is false, which turns off every kind of skip. Progress of 0.99
    // still allows one, 1 does not.
    const CheckpointsManager* manager = _checkpointsManager.Get();
    return manager && manager->CurrentProgress() < 1;
}

void Skiper::Start() {
    if (ServiceLocator::HasService<SkipStoreService>()) _skipStore = &ServiceLocator::GetService<SkipStoreService>();
    if (ServiceLocator::HasService<IAdManager>()) _adManager = &ServiceLocator::GetService<IAdManager>();
    // The first state is pushed by hand, since the button would otherwise wait for the first
    // progress event.
    SetActiveButton();
    if (CheckpointsManager* manager = _checkpointsManager.Get())
        manager->onUpdateProgress.Add(this, &Skiper::SetActiveButton);
}

void Skiper::OnDestroy() {
    if (CheckpointsManager* manager = _checkpointsManager.Get())
        manager->onUpdateProgress.Remove(this, &Skiper::SetActiveButton);
}

void Skiper::SetActiveButton() {
    if (SkipButton* button = _skipButton.Get()) {
        button->SetCanSkip(CanSkip());
        button->UpdateButtonView();
    }
}

void Skiper::FreeSkip() {
    // All conditions are tested before SpendSkip, so a free skip is not used up when the stage
    // cannot be skipped.
    if (!_skipStore || _skipStore->FreeSkips() <= 0 || !CanSkip()) return;
    _skipStore->SpendSkip();
    SkipStage(Analytics::FREE_SKIP);
}

void Skiper::Skip() {
    // The run may have ended while the ad was playing, so the check is made when the reward
    // arrives.
    if (!CanSkip()) return;
    SkipStage(Analytics::REWARDED);
}

void Skiper::SkipStage(const char* skipType) {
    // The result is marked before the rider moves, so listeners reacting to the new checkpoint
    // come after the mark.
    if (ResultValidity* validity = _resultValidity.Get()) validity->DontIncludeResult();
    CheckpointInteractor* interactor = _checkpointInteractor.Get();
    if (interactor) interactor->SkipCheckpoint();
    const LevelAnalytics* levelAnalytics = _levelAnalytics.Get();
    // The stage number is read after SkipCheckpoint, so it is the interactor's number once the
    // skip is done; 0 is sent when there is no interactor.
    Analytics::EventWithParams(Analytics::SKIP,
                               {{Analytics::SKIP_TYPE, std::string(skipType)},
                                {Analytics::LEVEL_NUMBER, levelAnalytics ? levelAnalytics->CurrentLevel() : 0},
                                {Analytics::STAGE_NUMBER, interactor ? interactor->CurrentCheckpointNumber() : 0}});
}

void Skiper::ShowRewardedAd(const std::string& placement) {
    if (!_adManager) return;
    _adManager->ShowRewarded(
        [self = engine::Ref<Skiper>(this)] {
            // The Ref is null if the level went away during the ad, and the reward is then
            // dropped.
            if (Skiper* skiper = self.Get()) skiper->Skip();
        },
        std::string(SKIP_TAG) + "_" + placement, nullptr);
}

}  // namespace game
