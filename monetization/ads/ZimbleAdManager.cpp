/*
 * Decides when ads may be shown and turns the ad layer's signals into analytics events and caller
 * callbacks. Initialize waits for the SDK signal; OnSDKInitialized then subscribes to the layer
 * once, checks product ownership and applies the remote values, at once or when the config loads.
 * A show request keeps its placement tag and callbacks in members, and the layer's later signals
 * read them back, so there is one slot per ad type for the request in progress. Ad removal ends
 * interstitials and the banner, while rewarded ads go on.
 */
#include "monetization/ads/ZimbleAdManager.h"

#include <utility>

#include "framework/connectivity/InternetConnectionChecker.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/switching/GameModeManager.h"
#include "monetization/ads/AdMobService.h"
#include "monetization/iap/IIAPService.h"
#include "telemetry/analytics/Analytics.h"

namespace game {

namespace {
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kAvailableEvent = "video_ads_available";
constexpr const char* kStartedEvent = "video_ads_started";
constexpr const char* kWatchEvent = "video_ads_watch";

// Runs a kept callback after moving it out, so one that starts the next ad cannot clobber itself mid-call.
void RunTaken(std::function<void()>& slot) {
    // An empty slot is skipped, so a request made with a null callback needs no check in the
    // signal handlers.
    if (auto callback = std::exchange(slot, nullptr)) callback();
}
}  // namespace

const char* ToString(AdsResult result) {
    switch (result) {
        case AdsResult::success:
            return "success";
        case AdsResult::not_available:
            return "not_available";
        case AdsResult::start:
            return "start";
        case AdsResult::fail:
            return "fail";
        case AdsResult::clicked:
            return "clicked";
        case AdsResult::watched:
            return "watched";
        case AdsResult::canceled:
            return "canceled";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets compilers
    // warn when a new one is not handled.
    return "";
}

ZimbleAdManager::ZimbleAdManager(IRemoteConfig& remoteConfig, InternetConnectionChecker& connectionChecker,
                                 AdMobService* adMob)
    : _remoteConfig(remoteConfig), _adMobService(adMob), _connectionChecker(connectionChecker) {}

void ZimbleAdManager::Initialize() {
    if (ServiceLocator::HasService<GameModeManager>())
        _gameModeManager = &ServiceLocator::GetService<GameModeManager>();
    if (ServiceLocator::HasService<LevelService>()) _levelService = &ServiceLocator::GetService<LevelService>();
    if (AdMobService* adMob = _adMobService.Get())
        adMob->OnSDKInitialized.Add(_lifetime, [this] { OnSDKInitialized(); });
    // Raised without waiting for the SDK, so a slow or absent ad layer does not hold up whoever
    // waits for this service.
    onInitialized.Invoke();
}

void ZimbleAdManager::OnSDKInitialized() {
    AdMobService* adMob = _adMobService.Get();
    // A repeated SDK signal must not subscribe again, or each ad event and callback would run
    // twice.
    if (_sdkStarted || !adMob) return;
    _sdkStarted = true;

    adMob->OnRewardedLoaded.Add(_lifetime, [this] { onRewardedAdLoaded.Invoke(); });
    adMob->OnRewardedClick.Add(_lifetime, [this] { _rewaredClicked = true; });
    adMob->OnRewardedClosed.Add(_lifetime, [this] { OnRewardedClosed(); });
    adMob->OnRewardedShow.Add(_lifetime,
                              [this] { SendAdEvent(kStartedEvent, kRewarded, _rewardedTag, AdsResult::start); });
    adMob->OnRewardedShowFailed.Add(_lifetime, [this] { OnRewardedShowFailed(); });
    adMob->OnUserEarnedReward.Add(_lifetime, [this] { OnReward(); });
    adMob->OnAdPaid.Add(_lifetime, [](PaidInfo info) { Analytics::TrackAdRevenue(info); });

    // Rewarded signals are subscribed above in either case; interstitials and the banner are set
    // up only while no removing product is known to be owned.
    if (!CheckAdRemoval()) {
        HookInterstitial();
        if (_remoteConfig.IsLoaded())
            ApplyBannerSetting();
        else
            _remoteConfig.Loaded.Add(_lifetime, [this] { ApplyBannerSetting(); });
    }

    if (_remoteConfig.IsLoaded())
        ReadRemoteValues();
    else
        _remoteConfig.Loaded.Add(_lifetime, [this] { ReadRemoteValues(); });

    // The first interstitial has to wait out a cooldown counted from here. Coming after
    // ReadRemoteValues, it starts with the remote interval already set when the config was loaded
    // early.
    adMob->RestartInterstitialCooldown();
}

bool ZimbleAdManager::CheckAdRemoval() {
    if (!ServiceLocator::HasService<IIAPService>()) return false;
    IIAPService& store = ServiceLocator::GetService<IIAPService>();
    // Capturing the reference by reference binds to the service, not to the local name, so the
    // copy kept by OnReady stays valid after this function returns, as long as the store lives.
    auto owned = [&store] { return store.ProductIsBought(NO_ADS_PRODUCT) || store.ProductIsBought(PACK_PRODUCT); };
    if (owned()) {
        hasNoAds = true;
        return true;
    }
    // Before the store is up, ownership comes from saved flags only, which a subscription does not leave: ask again
    // once the store knows.
    if (!store.IsReady())
        store.OnReady.Add(_lifetime, [this, owned] {
            // Goes through DisableAds and not the flag alone, because a banner may be up by now
            // and has to be destroyed.
            if (!hasNoAds && owned()) DisableAds();
        });
    return false;
}

void ZimbleAdManager::HookInterstitial() {
    // Needs a live layer: the one caller, OnSDKInitialized, has already tested it for null.
    AdMobService& adMob = *_adMobService.Get();
    adMob.OnInterstitialClosed.Add(_lifetime, [this] { OnInterstitialClosed(); });
    adMob.OnInterstitialShow.Add(
        _lifetime, [this] { SendAdEvent(kStartedEvent, kInterstitial, _interPlacement, AdsResult::start); });
    adMob.OnInterstitialClicked.Add(_lifetime, [this] { _interClicked = true; });
    // A failed show sends no watch event and restarts no cooldown; it only lets the caller's flow
    // go on.
    adMob.OnInterstitialShowFailed.Add(_lifetime, [this] { RunTaken(_interstitialClosedEvent); });
}

void ZimbleAdManager::ApplyBannerSetting() {
    // The flag is tested again here because the store can remove ads between the SDK start and a
    // late config load.
    if (hasNoAds || _remoteConfig.GetBool("hide_banner")) return;
    SetUpBanner();
}

void ZimbleAdManager::SetUpBanner() {
    AdMobService* adMob = _adMobService.Get();
    if (!adMob) return;
    // With hide requests pending the banner is marked active but not shown; SetActiveBanner shows
    // it once the count is back at 0.
    if (_bannerHideRequests <= 0) adMob->ShowBanner(sdk::AdPosition::Bottom);
    _bannerIsActive = true;
}

void ZimbleAdManager::ReadRemoteValues() {
    const int interval = _remoteConfig.GetInt("interstitial_interval");
    // An interval of 0 or less keeps the layer's own cooldown.
    if (AdMobService* adMob = _adMobService.Get(); adMob && interval > 0)
        adMob->SetInterstitialCooldown(float(interval));
    _levelsWithoutAds = _remoteConfig.GetInt("levels_without_ads");
}

bool ZimbleAdManager::InterstitialIsReady() {
    AdMobService* adMob = _adMobService.Get();
    if (!_sdkStarted || !adMob || !adMob->CanShowInterstitial()) return false;
    if (hasNoAds) return false;
    if (_gameModeManager && !_gameModeManager->CanShowAdInCurrentMode()) return false;
    if (_gameModeManager && _levelService) {
        const GameModeType mode = _gameModeManager->CurrentModeType();
        // With _levelsWithoutAds at 3, worlds 1 to 3 are refused and world 4 passes. If the mode
        // manager or level service was not registered, this gate is skipped.
        if (mode == GameModeType::ClassicObby && _levelsWithoutAds >= _levelService->GetCurrentWorldByGameMode(mode))
            return false;
    }
    return true;
}

bool ZimbleAdManager::RewardedIsReady() {
    AdMobService* adMob = _adMobService.Get();
    return _sdkStarted && adMob && adMob->CanShowRewarded();
}

void ZimbleAdManager::ShowInterstitial(const std::string& placement, std::function<void()> onClosed) {
    // A refusal runs onClosed inside this call, so the caller's next step happens whether or not
    // an ad is shown.
    if (!InterstitialIsReady()) {
        if (onClosed) onClosed();
        return;
    }
    // Tag and callback are stored before the layer is asked to show, since its signals read them.
    _interPlacement = "int_" + placement;
    _interstitialClosedEvent = std::move(onClosed);
    _adMobService.Get()->ShowInterstitial();
}

void ZimbleAdManager::OnInterstitialClosed() {
    // Restarted before the callback runs, so a callback that asks for another interstitial meets
    // the new cooldown and is refused.
    if (AdMobService* adMob = _adMobService.Get()) adMob->RestartInterstitialCooldown();
    SendAdEvent(kWatchEvent, kInterstitial, _interPlacement, _interClicked ? AdsResult::clicked : AdsResult::watched);
    _interClicked = false;
    RunTaken(_interstitialClosedEvent);
}

void ZimbleAdManager::ShowRewarded(std::function<void()> onRewarded, const std::string& placement,
                                   std::function<void()> onClosed) {
    std::string tag = "rev_" + placement;
    // Unlike ShowInterstitial, a refusal here runs neither callback and sends no event.
    if (!RewardedIsReady()) return;
    _rewardedTag = std::move(tag);
    _giveRewardEvent = std::move(onRewarded);
    _rewardedClosedEvent = std::move(onClosed);
    _adMobService.Get()->ShowRewarded();
    // Sent for each accepted request, even when the show then fails.
    SendAdEvent(kAvailableEvent, kRewarded, _rewardedTag, AdsResult::success);
}

void ZimbleAdManager::OnReward() {
    // An earned reward also restarts the interstitial cooldown, so an interstitial cannot follow
    // straight after it.
    if (AdMobService* adMob = _adMobService.Get()) adMob->RestartInterstitialCooldown();
    // A copy: the kept callbacks stay for a reward the layer still holds.
    if (auto reward = _giveRewardEvent) reward();
    _rewardedRecive = true;
}

void ZimbleAdManager::OnRewardedClosed() {
    // A click outranks the reward. An ad closed before its reward arrives counts as canceled, even
    // if the reward is paid afterwards.
    const AdsResult result =
        _rewaredClicked ? AdsResult::clicked : (_rewardedRecive ? AdsResult::watched : AdsResult::canceled);
    SendAdEvent(kWatchEvent, kRewarded, _rewardedTag, result);
    _rewaredClicked = false;
    _rewardedRecive = false;
    if (auto closed = _rewardedClosedEvent) closed();
}

void ZimbleAdManager::OnRewardedShowFailed() {
    // Nothing more will come from this ad: the caller's flow goes on once, without a reward.
    _giveRewardEvent = nullptr;
    RunTaken(_rewardedClosedEvent);
}

void ZimbleAdManager::SetActiveBanner(bool active) {
    // Each false adds a hide request and each true takes one off, with a floor of 0 so that a
    // surplus true earns no credit: false, false, true leaves 1 and the banner stays hidden.
    _bannerHideRequests += active ? -1 : 1;
    if (_bannerHideRequests < 0) _bannerHideRequests = 0;
    AdMobService* adMob = _adMobService.Get();
    // The count has already changed by this point, so a request made before the banner exists is
    // honoured by SetUpBanner.
    if (!_bannerIsActive || !adMob) return;
    if (_bannerHideRequests <= 0)
        adMob->ShowBanner(sdk::AdPosition::Bottom);
    else
        adMob->HideBanner();
}

void ZimbleAdManager::DisableAds() {
    hasNoAds = true;
    if (AdMobService* adMob = _adMobService.Get()) adMob->DestroyBanner();
    // Keeps later SetActiveBanner calls from bringing the banner back; they still change the
    // count.
    _bannerIsActive = false;
}

void ZimbleAdManager::SendAdEvent(const char* event, const char* adType, const std::string& placement,
                                  AdsResult result) {
    Analytics::EventWithParams(event, {{"ad_type", adType},
                                       {"placement", placement},
                                       {"result", ToString(result)},
                                       {"connection", _connectionChecker.IsConnected()}});
}

}  // namespace game
