#include "monetization/ads/ZimbleAdManager.h"

#include "monetization/ads/AdMobService.h"

namespace game {

ZimbleAdManager::ZimbleAdManager(IRemoteConfig& remoteConfig, InternetConnectionChecker& connectionChecker,
                                 AdMobService* adMob)
    : _remoteConfig(remoteConfig), _connectionChecker(connectionChecker), _adMob(adMob) {}

void ZimbleAdManager::Initialize() {
    onInitialized.Invoke();
}

void ZimbleAdManager::ShowInterstitial(const std::string& /*placement*/, std::function<void()> onClosed) {
    if (onClosed) onClosed();
}

void ZimbleAdManager::ShowRewarded(std::function<void()> /*onRewarded*/, const std::string& /*placement*/,
                                   std::function<void()> /*onClosed*/) {}

void ZimbleAdManager::SetActiveBanner(bool active) {
    if (active) {
        if (_bannerHideRequests > 0) --_bannerHideRequests;
    } else {
        ++_bannerHideRequests;
    }
}

}  // namespace game
