#pragma once
// The advertising SDK's layer: a component of a persistent object of the boot scene, reachable as Instance. The
// first one created becomes the instance and survives scene loads; a later one destroys its own object.
//
// Before its first frame it gathers consent with the AdMobConsent of its object, then starts the SDK whatever the
// outcome (a failure or time-out is only a warning), then keeps one interstitial and one rewarded ad loaded: each show
// or failed show is followed by the next load, and a failed load is retried after 2, 4, 8 ... and at most 64 seconds of
// real time, one pending retry per format. Interstitials keep a cooldown after each close, in real time since start-up.
// The banner and the medium rectangle are made on their first show, at the position of that show.
//
// Every SDK callback is posted to the main thread (UThread) and skipped once this component is gone; every event is
// raised on the main thread. A reward earned while the app lacks focus is held until it has focus again, so it may
// come after OnRewardedClosed. Paid impressions go to OnAdPaid and to attribution.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonRecord.h"
#include "framework/uianim/RuntimeOnly.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "telemetry/analytics/PaidInfo.h"

namespace game {

class AdMobConsent;

class AdMobService : public engine::Component {
    ENGINE_COMPONENT(AdMobService)

public:
    /// The ad-unit ids of one store build, as the advertising account issues them; empty until set.
    struct AdUnitSet {
        std::string interstitial;
        std::string rewarded;
        std::string banner;
        std::string mrec;
        FW_JSON_RECORD_FRIEND(AdUnitSet, interstitial, rewarded, banner, mrec)
    };
    using PaidInfo = game::PaidInfo;

    /// The live instance, or null when there is none.
    static AdMobService* Instance() { return _instance.Get(); }

    ///@name Events (main thread)
    engine::Event<> OnInterstitialClosed;
    engine::Event<> OnRewardedLoaded;
    engine::Event<> OnRewardedClosed;
    engine::Event<> OnUserEarnedReward;
    engine::Event<> OnInterstitialShow;
    engine::Event<> OnInterstitialClicked;
    engine::Event<> OnInterstitialShowFailed;
    engine::Event<> OnRewardedShow;
    engine::Event<> OnRewardedClick;
    /// A rewarded ad that was asked to show could not (the ad policy closes its caller's flow on it).
    engine::Event<> OnRewardedShowFailed;
    engine::Event<PaidInfo> OnAdPaid;
    engine::Event<> OnSDKInitialized;

    ///@name Ad-unit ids
    /// The ids in use (the Android set).
    const AdUnitSet& IDs() const { return androidIds; }
    /// Sets the ids in use, before the first load (the start-up does, for its code-built component).
    void SetIDs(AdUnitSet ids) { androidIds = std::move(ids); }

    ///@name Full-screen ads
    /// An interstitial is loaded, can be shown, and the cooldown is over.
    bool CanShowInterstitial() const;
    /// A rewarded ad is loaded and can be shown.
    bool CanShowRewarded() const;
    /// Shows the loaded interstitial when CanShowInterstitial; else nothing.
    void ShowInterstitial();
    /// Shows the loaded rewarded ad when CanShowRewarded; else nothing.
    void ShowRewarded();
    /// Starts the interstitial cooldown again from now.
    void RestartInterstitialCooldown();
    /// Requests an interstitial (the SDK start and every show do; failures retry by themselves).
    void LoadInterstitial();
    /// Requests a rewarded ad.
    void LoadRewarded();
    /// Seconds after an interstitial closes before the next may show (the ad policy may replace it).
    float GetInterstitialCooldown() const { return interstitialCooldown; }
    void SetInterstitialCooldown(float seconds) { interstitialCooldown = seconds; }
    /// Consecutive failed loads of each format.
    int RetryInterstitial() const { return retryInterstitial; }
    int RetryRewarded() const { return retryRewarded; }
    /// The loaded ads, or null.
    sdk::InterstitialAd* interstitialAd() const { return _interstitialAd->get(); }
    sdk::RewardedAd* rewardedAd() const { return _rewardedAd->get(); }

    ///@name View ads
    /// Creates the banner on first use (at `position`), then shows it; nothing without a banner id.
    void ShowBanner(sdk::AdPosition position);
    /// Hides the banner if it exists.
    void HideBanner();
    /// Destroys the banner if it exists; a later ShowBanner makes a new one.
    void DestroyBanner();
    /// The same for the medium rectangle.
    void ShowMREC(sdk::AdPosition position);
    void HideMREC();
    void DestroyMREC();
    /// The views, or null until first shown.
    sdk::BannerView* bannerView() const { return _bannerView->get(); }
    sdk::BannerView* mrecView() const { return _mrecView->get(); }
    /// The banner size for the screen now: leaderboard where it takes at most 15 % of the height and fits with room
    /// to spare, else the standard banner. Logs the safe area and the dpi it went by.
    static sdk::AdSize ChooseBannerSize();

    ///@name State
    /// The app has focus and a graphics device exists.
    bool IsReady() const;
    /// Starts the SDK (the entry of an app-tracking permission prompt; nothing calls it here).
    void OnATTComplete(int status);

    ///@name Lifecycle
    /// Becomes the instance, or destroys its object when there is one already.
    void Awake() override;
    /// Gathers consent, then starts the SDK.
    void Start() override;
    /// Destroys the ads it holds.
    void OnDestroy() override;

private:
    using LoadOperation = void (AdMobService::*)();

    void OnConsentGathered(const std::optional<std::string>& error);
    void InitializeSdk();
    void HandleInterstitialLoaded(std::shared_ptr<sdk::InterstitialAd> ad, std::optional<sdk::LoadAdError> error);
    void HandleRewardedLoaded(std::shared_ptr<sdk::RewardedAd> ad, std::optional<sdk::LoadAdError> error);
    void HandleInterstitialClosed(const std::shared_ptr<sdk::InterstitialAd>& ad);
    void HandleInterstitialShowFailed(const std::shared_ptr<sdk::InterstitialAd>& ad, const sdk::AdError& error);
    void HandleRewardedClosed(const std::shared_ptr<sdk::RewardedAd>& ad);
    void HandleRewardedShowFailed(const std::shared_ptr<sdk::RewardedAd>& ad, const sdk::AdError& error);
    void HandleReward();
    engine::Routine RewardWhenReady();
    void Schedule(const std::string& key, LoadOperation load, int retry);
    engine::Routine RetryAfter(std::string key, LoadOperation load, float seconds);
    void ShowView(RuntimeOnly<std::shared_ptr<sdk::BannerView>>& slot, const std::string& unitId, sdk::AdSize size,
                  sdk::AdPosition position, const char* format, const char* name);
    void OnPaid(const std::string& format, const std::string& unitId, const std::string& network,
                const sdk::AdValue& value);

    static inline engine::Ref<AdMobService> _instance;

    AdUnitSet androidIds;
    AdUnitSet iosIds;
    float interstitialCooldown = 45;
    engine::Ref<AdMobConsent> consentController;
    int retryInterstitial = 0;
    int retryRewarded = 0;
    RuntimeOnly<std::map<std::string, engine::RoutineHandle>> _scheduled;
    double nextInterstitialTime = 0;
    RuntimeOnly<std::shared_ptr<sdk::InterstitialAd>> _interstitialAd;
    RuntimeOnly<std::shared_ptr<sdk::RewardedAd>> _rewardedAd;
    RuntimeOnly<std::shared_ptr<sdk::BannerView>> _bannerView;
    RuntimeOnly<std::shared_ptr<sdk::BannerView>> _mrecView;
    RuntimeOnly<bool> _sdkStarted{false};
};

}  // namespace game
