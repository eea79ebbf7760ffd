#include "monetization/ads/RewardedAdButton.h"

#include "framework/startup/ServiceLocator.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/rewards/RewardedAdSaveSystem.h"
#include "telemetry/analytics/Analytics.h"

namespace game {

FW_REGISTER_COMPONENT(RewardedAdButton, FW_FIELD(onRewardGranted), FW_FIELD(onAdClosed), FW_FIELD(onRewardedShowFailed),
                      FW_FIELD(onShowAdCalled), FW_FIELD(_button), FW_FIELD(_loadingIndicator), FW_FIELD(_adIcon),
                      FW_FIELD(_buttonText), FW_FIELD(_firstRewardFree), FW_FIELD(_showLoadingIndicatorIfAdNotReady),
                      FW_FIELD(_adPlacementId))

void RewardedAdButton::Awake() {
    *_adManager = &ServiceLocator::GetService<IAdManager>();
    *_rewardedSave = &ServiceLocator::GetService<RewardedAdSaveSystem>();
    UpdateAppearance();
    (*_adManager)->onRewardedAdLoaded.Add(this, &RewardedAdButton::UpdateAppearance);
    if (engine::Button* button = _button.Get()) button->onClick.AddListener(this, &RewardedAdButton::OnClick);
}

void RewardedAdButton::OnEnable() {
    UpdateAppearance();
}

void RewardedAdButton::OnDestroy() {
    if (IAdManager* ads = *_adManager) ads->onRewardedAdLoaded.Remove(this, &RewardedAdButton::UpdateAppearance);
}

void RewardedAdButton::ShowText(bool shown) {
    if (engine::Text* text = _buttonText.Get()) text->SetEnabled(shown);
    if (engine::GameObject* loading = _loadingIndicator.Get()) loading->SetActive(!shown);
}

void RewardedAdButton::RefreshFirstReward() {
    // Another button of the same placement may have taken the free reward since.
    if (!*_hasReceivedFirstReward) *_hasReceivedFirstReward = (*_rewardedSave)->HasReceivedFirstReward(_adPlacementId);
}

void RewardedAdButton::UpdateAppearance() {
    IAdManager* ads = *_adManager;
    if (!ads) return;  // not created yet
    RefreshFirstReward();
    engine::GameObject* icon = _adIcon.Get();
    if (FreeRewardPending()) {
        ShowText(true);
        if (icon) icon->SetActive(false);
        return;
    }
    ShowText(ads->RewardedIsReady() || !_showLoadingIndicatorIfAdNotReady);
    if (*_hasReceivedFirstReward && icon) icon->SetActive(true);
}

void RewardedAdButton::OnClick() {
    IAdManager* ads = *_adManager;
    if (!ads) return;
    RefreshFirstReward();
    if (FreeRewardPending()) {
        onRewardGranted.Invoke();
        *_hasReceivedFirstReward = true;
        (*_rewardedSave)->SetFirstRewardReceived(_adPlacementId);
        Analytics::EventWithParam("first_free_reward", "placement", Placement());
        return;
    }
    if (!ads->RewardedIsReady()) {
        onRewardedShowFailed.Invoke();
        return;
    }
    // The events belong to this button: once it is gone there is nobody left to tell.
    const engine::Ref<RewardedAdButton> self(this);
    ads->ShowRewarded(
        [self] {
            if (RewardedAdButton* button = self.Get()) button->onRewardGranted.Invoke();
        },
        Placement(),
        [self] {
            if (RewardedAdButton* button = self.Get()) button->onAdClosed.Invoke();
        });
    onShowAdCalled.Invoke();
}

}  // namespace game
