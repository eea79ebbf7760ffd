#include "monetization/ads/RewardedAdButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/ads/IAdManager.h"

namespace game {

FW_REGISTER_COMPONENT(RewardedAdButton, FW_FIELD(_placementId), FW_FIELD(_overridedPlacement),
                      FW_FIELD(onRewardGranted), FW_FIELD(onRewardedShowFailed), FW_FIELD(onShowAdCalled),
                      FW_FIELD(onAdClosed), FW_METHOD(ShowAd))

void RewardedAdButton::Start() {
    if (engine::Button* button = GetComponent<engine::Button>())
        button->onClick.AddListener(this, &RewardedAdButton::ShowAd);
}

void RewardedAdButton::ShowAd() {
    IAdManager& ads = ServiceLocator::GetService<IAdManager>();
    if (!ads.RewardedIsReady()) {
        onRewardedShowFailed.Invoke();
        return;
    }
    onShowAdCalled.Invoke();
    const engine::Ref<RewardedAdButton> self(this);
    ads.ShowRewarded(
        [self] {
            if (RewardedAdButton* button = self.Get()) button->onRewardGranted.Invoke();
        },
        Placement(),
        [self] {
            if (RewardedAdButton* button = self.Get()) button->onAdClosed.Invoke();
        });
}

}  // namespace game
