/*
 * Gates an on-demand interstitial behind a remote flag, which Start reads at once or, while the
 * config is still loading, when Loaded is raised.
 */
#include "monetization/ads/InterstitialAdComponent.h"

#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/ads/IAdManager.h"

namespace game {

FW_REGISTER_COMPONENT(InterstitialAdComponent, FW_METHOD(TryShow))

void InterstitialAdComponent::Start() {
    // With either service absent the manager stays null and the flag false, so TryShow does
    // nothing.
    if (!ServiceLocator::HasService<IRemoteConfig>() || !ServiceLocator::HasService<IAdManager>()) return;
    *_remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
    *_adManager = &ServiceLocator::GetService<IAdManager>();
    IRemoteConfig& remote = **_remoteConfig;
    if (remote.IsLoaded())
        *_canShow = remote.GetBool(REMOTE_KEY);
    else
        remote.Loaded.Add(this, [this, &remote] { *_canShow = remote.GetBool(REMOTE_KEY); });
}

void InterstitialAdComponent::TryShow() {
    if (*_canShow && *_adManager) (*_adManager)->ShowInterstitial(PLACEMENT, nullptr);
}

}  // namespace game
