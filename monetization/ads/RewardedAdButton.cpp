/*
 * Answers a press with the free first reward, else a rewarded ad, else a failure event. Awake
 * fetches the services and subscribes to loaded ads and clicks; after that the look is redrawn on
 * enable and on a loaded ad, but not by a press. `_hasReceivedFirstReward` caches the saved answer
 * and only goes from false to true, so both the drawing and the press refresh it before they
 * decide.
 */
#include "monetization/ads/RewardedAdButton.h"

#include <memory>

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
    // Needs the services set above, as UpdateAppearance returns early while `_adManager` is null.
    UpdateAppearance();
    (*_adManager)->onRewardedAdLoaded.Add(this, &RewardedAdButton::UpdateAppearance);
    if (engine::Button* button = _button.Get()) button->onClick.AddListener(this, &RewardedAdButton::OnClick);
}

// Losing a ready ad, or a sibling taking the free reward, raises no event here, so the look
// catches up when the button is shown again.
void RewardedAdButton::OnEnable() {
    UpdateAppearance();
}

void RewardedAdButton::OnDestroy() {
    // A null manager means Awake never subscribed, so there is nothing to remove.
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
    // Without a free reward on record the icon is left as the scene set it.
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
    // An earned reward is never lost: should the button be gone by then, the calls wired to its reward still run
    // on whatever targets remain. Listeners added in code belong to their owners and go with the button.
    const engine::Ref<RewardedAdButton> self(this);
    // Copied before the request, because the member is destroyed with the button; the callback
    // shares ownership of the copy.
    auto wired = std::make_shared<const engine::SceneEvent<>>(onRewardGranted);
    ads->ShowRewarded(
        [self, wired] {
            if (RewardedAdButton* button = self.Get())
                button->onRewardGranted.Invoke();
            else
                wired->Invoke();
        },
        Placement(),
        [self] {
            if (RewardedAdButton* button = self.Get()) button->onAdClosed.Invoke();
        });
    onShowAdCalled.Invoke();
}

}  // namespace game
