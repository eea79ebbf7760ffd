/*
 * Swaps a loading image for an ad icon once a rewarded ad is ready: enabling checks readiness and
 * otherwise subscribes to the loaded event, and disabling unsubscribes.
 */
#include "monetization/ads/RewardedAdPlacement.h"

#include "engine/core/GameObject.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/ads/IAdManager.h"

namespace game {

FW_REGISTER_COMPONENT(RewardedAdPlacement, FW_FIELD(_loadingAd), FW_FIELD(_adIcon))

void RewardedAdPlacement::Awake() {
    if (ServiceLocator::HasService<IAdManager>()) *_adManager = &ServiceLocator::GetService<IAdManager>();
}

void RewardedAdPlacement::OnEnable() {
    IAdManager* ads = *_adManager;
    if (!ads) return;
    // The loaded event only reports later loads, so an ad already waiting has to be asked for
    // first.
    if (ads->RewardedIsReady())
        MarkReady();
    else
        ads->onRewardedAdLoaded.Add(this, &RewardedAdPlacement::MarkReady);
}

void RewardedAdPlacement::OnDisable() {
    // Also runs when OnEnable found an ad ready and added no handler.
    if (IAdManager* ads = *_adManager) ads->onRewardedAdLoaded.Remove(this, &RewardedAdPlacement::MarkReady);
}

void RewardedAdPlacement::MarkReady() {
    *_ready = true;
    if (engine::Image* loading = _loadingAd.Get()) loading->GetGameObject()->SetActive(false);
    if (engine::Image* icon = _adIcon.Get()) icon->GetGameObject()->SetActive(true);
}

}  // namespace game
