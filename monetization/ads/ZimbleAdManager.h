#pragma once
// The ad policy over the advertising layer, registered as IAdManager.
//
// Interstitials pass four gates in order: the layer has one and its cooldown is over; ads are not removed; the
// current mode is not a bought paid mode; in the classic obby the current world is above "levels_without_ads".
// Every request is tagged "int_"/"rev_" + placement for the ad events. Banner hide requests are counted in every
// state, before the banner is set up too. Until the layer's SDK has started nothing is ready.
#include <functional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"
#include "monetization/ads/AdsResult.h"
#include "monetization/ads/IAdManager.h"

namespace game {

class AdMobService;
class GameModeManager;
class IIAPService;
class InternetConnectionChecker;
class IRemoteConfig;
class LevelService;

class ZimbleAdManager : public IAdManager, public IGameService {
public:
    /// Product ids whose ownership removes ads.
    static constexpr const char* NO_ADS_PRODUCT = "no_ads";
    static constexpr const char* PACK_PRODUCT = "pack_1";

    /// Keeps the services and the advertising layer's instance (which may be null: then no ad is ever ready).
    ZimbleAdManager(IRemoteConfig& remoteConfig, InternetConnectionChecker& connectionChecker, AdMobService* adMob);
    /// Takes the mode manager and the level service when registered, waits for the layer's SDK, reports ready.
    void Initialize() override;

    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override;
    void ShowRewarded(std::function<void()> onRewarded, const std::string& placement,
                      std::function<void()> onClosed) override;
    void DisableAds() override;
    bool RewardedIsReady() override;
    bool InterstitialIsReady() override;
    void SetActiveBanner(bool active) override;

    /// Number of banner-hide requests in force.
    int BannerHideRequests() const { return _bannerHideRequests; }
    /// Ads removed for this run.
    bool HasNoAds() const { return hasNoAds; }
    /// The banner has been set up and not destroyed.
    bool BannerIsActive() const { return _bannerIsActive; }
    /// Worlds of the classic obby without interstitials (remote).
    int LevelsWithoutAds() const { return _levelsWithoutAds; }

private:
    void OnSDKInitialized();
    /// Ads off when a product that removes them is owned; true when they were switched off.
    bool CheckAdRemoval();
    void HookInterstitial();
    void SetUpBanner();
    void ReadRemoteValues();
    void ApplyBannerSetting();
    void OnInterstitialClosed();
    void OnInterstitialFailed();
    void OnRewardedClosed();
    void OnRewardedShowFailed();
    void OnReward();
    void SendAdEvent(const char* event, const char* adType, const std::string& placement, AdsResult result);

    std::function<void()> _giveRewardEvent;
    std::function<void()> _rewardedClosedEvent;
    std::function<void()> _interstitialClosedEvent;
    std::string _rewardedTag;
    IRemoteConfig& _remoteConfig;
    LevelService* _levelService = nullptr;
    GameModeManager* _gameModeManager = nullptr;
    engine::Ref<AdMobService> _adMobService;
    bool hasNoAds = false;
    InternetConnectionChecker& _connectionChecker;
    std::string _interPlacement;
    bool _interClicked = false;
    bool _rewaredClicked = false;
    bool _rewardedRecive = false;
    bool _bannerIsActive = false;
    int _levelsWithoutAds = 0;
    int _bannerHideRequests = 0;
    bool _sdkStarted = false;
    // Last member: ends first, before the members its callbacks touch.
    engine::Lifetime _lifetime;
};

}  // namespace game
