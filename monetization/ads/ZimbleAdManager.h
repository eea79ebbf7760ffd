#pragma once
// The ad policy over the advertising layer, registered as IAdManager. No ad is ever ready for now: an
// interstitial request closes at once and a rewarded request does nothing.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"
#include "monetization/ads/IAdManager.h"

namespace game {

class AdMobService;
class InternetConnectionChecker;
class IRemoteConfig;

class ZimbleAdManager : public IAdManager, public IGameService {
public:
    /// Keeps the services and the advertising layer's instance (which may be null).
    ZimbleAdManager(IRemoteConfig& remoteConfig, InternetConnectionChecker& connectionChecker, AdMobService* adMob);
    /// Reports ready at once.
    void Initialize() override;

    /// Runs `onClosed` at once: no interstitial may show.
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override;
    /// Does nothing: no rewarded ad is ready.
    void ShowRewarded(std::function<void()> onRewarded, const std::string& placement,
                      std::function<void()> onClosed) override;
    /// Remembers that ads were removed.
    void DisableAds() override { _adsDisabled = true; }
    /// False: nothing is loaded.
    bool RewardedIsReady() override { return false; }
    /// False: nothing is loaded.
    bool InterstitialIsReady() override { return false; }
    /// Counts banner-hide requests.
    void SetActiveBanner(bool active) override;
    /// Number of banner-hide requests in force.
    int BannerHideRequests() const { return _bannerHideRequests; }

private:
    IRemoteConfig& _remoteConfig;
    InternetConnectionChecker& _connectionChecker;
    engine::Ref<AdMobService> _adMob;
    bool _adsDisabled = false;
    int _bannerHideRequests = 0;
};

}  // namespace game
