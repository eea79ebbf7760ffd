/*
 * Keeps one interstitial and one rewarded ad loaded, shows them on request, and manages a banner
 * and an MREC view. Start gathers consent and then starts the SDK, whose answer triggers the first
 * loads; after that each ad that closes or fails to show is destroyed and replaced, and failed
 * loads are retried with growing delays. SDK callbacks do no work themselves: they go through
 * PostTo, so the service's state changes on the main thread. Callbacks hold ads weakly and the
 * service by Ref, so neither is kept alive by them.
 */
#include "monetization/ads/AdMobService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "framework/threading/UThread.h"
#include "monetization/ads/AdMobConsent.h"
#include "telemetry/attribution/AppsFlyerAdAndIAPCallbacks.h"

namespace game {

// The first scene places it.
FW_REGISTER_COMPONENT(AdMobService, FW_FIELD(androidIds), FW_FIELD(iosIds), FW_FIELD(interstitialCooldown))

namespace {

// Keys of the pending retries, one per format, so that rescheduling one format leaves the other's
// wait alone.
constexpr const char* kLoadInterstitial = "LoadInterstitial";
constexpr const char* kLoadRewarded = "LoadRewarded";

// Runs `action` on the main thread in a later frame, unless the service is gone by then. Any thread.
void PostTo(engine::Ref<AdMobService> self, std::function<void(AdMobService&)> action) {
    UThread::Post([self, action = std::move(action)] {
        // Checked when the action runs, not when it is posted, since the service can be destroyed
        // in between.
        if (AdMobService* service = self.Get()) action(*service);
    });
}

// The mediation adapter that served an ad, or "admob" when it cannot be told.
template <class Ad>
std::string AdapterOf(const Ad& ad) {
    std::string name;
    try {
        name = ad.GetResponseInfo().GetMediationAdapterClassName();
    } catch (const std::exception&) {
        // An adapter lookup that throws counts as an empty name and takes the fallback below.
        name.clear();
    }
    return name.empty() ? "admob" : name;
}

std::string ErrorText(const std::optional<sdk::AdError>& error) {
    return error ? error->GetMessage() : std::string();
}

}  // namespace

void AdMobService::Awake() {
    // A second service, for example after the first scene is loaded again, removes its whole
    // object and leaves the live one in place.
    if (AdMobService* live = _instance.Get(); live && live != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    // The consent component is looked up on the same object; Start copes with its absence.
    consentController = GetComponent<AdMobConsent>();
}

void AdMobService::Start() {
    AdMobConsent* consent = consentController.Get();
    if (!consent) {
        // Without a consent component the SDK starts straight away, through the same path as a
        // finished run.
        OnConsentGathered(std::nullopt);
        return;
    }
    engine::Ref<AdMobService> self(this);
    // The answer may come seconds later, so the service is looked up again then and not captured
    // as a raw pointer.
    consent->GatherConsent([self](const std::optional<std::string>& error) {
        if (AdMobService* service = self.Get()) service->OnConsentGathered(error);
    });
}

// Consent failing or timing out never keeps the ads off.
void AdMobService::OnConsentGathered(const std::optional<std::string>& error) {
    if (error && !error->empty()) engine::Debug::LogWarning("[UMP] " + *error);
    InitializeSdk();
}

// The status does not matter here: any answer may start the SDK, and whichever of this and consent
// comes first does so.
void AdMobService::OnATTComplete(int /*status*/) {
    InitializeSdk();
}

void AdMobService::InitializeSdk() {
    // Once per run: a second start would load a second ad of each format.
    if (*_sdkStarted) return;
    // Set before the SDK answers, so a second call made while it is still starting is turned away
    // too.
    _sdkStarted = true;
    engine::Ref<AdMobService> self(this);
    sdk::MobileAds::Initialize([self](const sdk::InitializationStatus&) {
        PostTo(self, [](AdMobService& s) {
            // The loads are merely started here; listeners of OnSDKInitialized cannot count on an
            // ad being ready.
            s.LoadInterstitial();
            s.LoadRewarded();
            s.OnSDKInitialized.Invoke();
        });
    });
}

bool AdMobService::IsReady() const {
    engine::Application* app = engine::Application::Current();
    // With no application, no focus or no graphics device, a reward has to wait.
    return app && app->HasFocus() && app->HasGraphicsDevice();
}

bool AdMobService::CanShowInterstitial() const {
    const sdk::InterstitialAd* ad = interstitialAd();
    // Real time is used, so the cooldown keeps running while the game's time is stopped.
    return ad && ad->CanShowAd() && engine::Time::realtimeSinceStartup() >= nextInterstitialTime;
}

void AdMobService::ShowInterstitial() {
    // The check also guards the pointer: without a loaded ad it is false and nothing happens.
    if (CanShowInterstitial()) interstitialAd()->Show();
}

void AdMobService::RestartInterstitialCooldown() {
    // Counts a full cooldown from now, replacing whatever was left of the previous one.
    nextInterstitialTime = engine::Time::realtimeSinceStartup() + interstitialCooldown;
}

void AdMobService::LoadInterstitial() {
    engine::Ref<AdMobService> self(this);
    sdk::InterstitialAd::Load(androidIds.interstitial, sdk::AdRequest{},
                              [self](std::shared_ptr<sdk::InterstitialAd> ad, std::optional<sdk::LoadAdError> error) {
                                  PostTo(self, [ad = std::move(ad), error](AdMobService& s) mutable {
                                      s.HandleInterstitialLoaded(std::move(ad), error);
                                  });
                              });
}

void AdMobService::HandleInterstitialLoaded(std::shared_ptr<sdk::InterstitialAd> ad,
                                            std::optional<sdk::LoadAdError> error) {
    if (error || !ad) {
        engine::Debug::LogWarning("[AdMob] Interstitial failed to load: " + ErrorText(error));
        // Raised before scheduling, so the first retry uses 1 and waits 2 seconds.
        ++retryInterstitial;
        Schedule(kLoadInterstitial, &AdMobService::LoadInterstitial, retryInterstitial);
        return;
    }
    engine::Debug::Log("[AdMob] Interstitial loaded");
    _interstitialAd = ad;
    // A success ends the series of failures; the next one starts again from the shortest delay.
    retryInterstitial = 0;
    // Read once at load time and copied into the paid handler, which then does not need the ad to
    // exist.
    const std::string adapter = AdapterOf(*ad);
    engine::Ref<AdMobService> self(this);
    // The handlers are stored in the ad itself; a shared pointer in them would form a cycle and
    // keep it alive.
    std::weak_ptr<sdk::InterstitialAd> weak = ad;
    ad->OnAdFullScreenContentOpened.Add(
        [self] { PostTo(self, [](AdMobService& s) { s.OnInterstitialShow.Invoke(); }); });
    ad->OnAdFullScreenContentClosed.Add(
        [self, weak] { PostTo(self, [weak](AdMobService& s) { s.HandleInterstitialClosed(weak.lock()); }); });
    ad->OnAdClicked.Add([self] {
        PostTo(self, [](AdMobService& s) {
            engine::Debug::Log("[AdMob] Interstitial clicked");
            s.OnInterstitialClicked.Invoke();
        });
    });
    ad->OnAdFullScreenContentFailed.Add([self, weak](sdk::AdError error) {
        PostTo(self, [weak, error](AdMobService& s) { s.HandleInterstitialShowFailed(weak.lock(), error); });
    });
    ad->OnAdPaid.Add([self, adapter](sdk::AdValue value) {
        PostTo(self, [adapter, value](AdMobService& s) {
            engine::Debug::Log("[AdMob] Interstitial paid");
            s.OnPaid("interstitial", s.androidIds.interstitial, adapter, value);
        });
    });
}

void AdMobService::HandleInterstitialClosed(const std::shared_ptr<sdk::InterstitialAd>& ad) {
    engine::Debug::Log("[AdMob] Interstitial closed");
    // The cooldown starts when the ad closes, so the time spent watching it does not count. A
    // failed show leaves it untouched.
    nextInterstitialTime = engine::Time::realtimeSinceStartup() + interstitialCooldown;
    if (ad) ad->Destroy();
    // Clears the slot if it still holds this ad; a newer one loaded meanwhile stays.
    if (*_interstitialAd == ad) *_interstitialAd = nullptr;
    OnInterstitialClosed.Invoke();
    // Comes after the listeners, which therefore run with the closed ad already out of its slot.
    LoadInterstitial();
}

void AdMobService::HandleInterstitialShowFailed(const std::shared_ptr<sdk::InterstitialAd>& ad,
                                                const sdk::AdError& error) {
    engine::Debug::LogError("[AdMob] Interstitial show failed: " + error.GetMessage());
    if (ad) ad->Destroy();
    if (*_interstitialAd == ad) *_interstitialAd = nullptr;
    OnInterstitialShowFailed.Invoke();
    // A show failure reloads at once; the delays apply to failed loads.
    LoadInterstitial();
}

bool AdMobService::CanShowRewarded() const {
    const sdk::RewardedAd* ad = rewardedAd();
    return ad && ad->CanShowAd();
}

void AdMobService::ShowRewarded() {
    if (!CanShowRewarded()) return;
    engine::Ref<AdMobService> self(this);
    // The reward has its own callback, separate from closing, so a player who closes early is not
    // rewarded by HandleRewardedClosed.
    rewardedAd()->Show([self](const sdk::Reward&) { PostTo(self, [](AdMobService& s) { s.HandleReward(); }); });
}

void AdMobService::LoadRewarded() {
    engine::Ref<AdMobService> self(this);
    sdk::RewardedAd::Load(androidIds.rewarded, sdk::AdRequest{},
                          [self](std::shared_ptr<sdk::RewardedAd> ad, std::optional<sdk::LoadAdError> error) {
                              PostTo(self, [ad = std::move(ad), error](AdMobService& s) mutable {
                                  s.HandleRewardedLoaded(std::move(ad), error);
                              });
                          });
}

void AdMobService::HandleRewardedLoaded(std::shared_ptr<sdk::RewardedAd> ad, std::optional<sdk::LoadAdError> error) {
    if (error || !ad) {
        engine::Debug::LogWarning("[AdMob] Rewarded failed to load: " + ErrorText(error));
        ++retryRewarded;
        Schedule(kLoadRewarded, &AdMobService::LoadRewarded, retryRewarded);
        return;
    }
    engine::Debug::Log("[AdMob] Rewarded loaded");
    // Stored before OnRewardedLoaded is raised at the end, so a listener can ask CanShowRewarded
    // and find the new ad.
    _rewardedAd = ad;
    retryRewarded = 0;
    const std::string adapter = AdapterOf(*ad);
    engine::Ref<AdMobService> self(this);
    std::weak_ptr<sdk::RewardedAd> weak = ad;
    ad->OnAdFullScreenContentOpened.Add([self] { PostTo(self, [](AdMobService& s) { s.OnRewardedShow.Invoke(); }); });
    ad->OnAdFullScreenContentClosed.Add(
        [self, weak] { PostTo(self, [weak](AdMobService& s) { s.HandleRewardedClosed(weak.lock()); }); });
    ad->OnAdClicked.Add([self] { PostTo(self, [](AdMobService& s) { s.OnRewardedClick.Invoke(); }); });
    ad->OnAdFullScreenContentFailed.Add([self, weak](sdk::AdError error) {
        PostTo(self, [weak, error](AdMobService& s) { s.HandleRewardedShowFailed(weak.lock(), error); });
    });
    ad->OnAdPaid.Add([self, adapter](sdk::AdValue value) {
        PostTo(self, [adapter, value](AdMobService& s) {
            engine::Debug::Log("[AdMob] Rewarded paid");
            s.OnPaid("rewarded", s.androidIds.rewarded, adapter, value);
        });
    });
    OnRewardedLoaded.Invoke();
}

void AdMobService::HandleRewardedClosed(const std::shared_ptr<sdk::RewardedAd>& ad) {
    engine::Debug::Log("[AdMob] Rewarded closed");
    if (ad) ad->Destroy();
    // As with interstitials, an ad that is no longer the current one must not empty the slot.
    if (*_rewardedAd == ad) *_rewardedAd = nullptr;
    OnRewardedClosed.Invoke();
    LoadRewarded();
}

void AdMobService::HandleRewardedShowFailed(const std::shared_ptr<sdk::RewardedAd>& ad, const sdk::AdError& error) {
    engine::Debug::LogError("[AdMob] Rewarded show failed: " + error.GetMessage());
    if (ad) ad->Destroy();
    if (*_rewardedAd == ad) *_rewardedAd = nullptr;
    OnRewardedShowFailed.Invoke();
    LoadRewarded();
}

void AdMobService::HandleReward() {
    engine::Debug::Log("[AdMob] Reward earned");
    if (IsReady()) {
        OnUserEarnedReward.Invoke();
        return;
    }
    // Earned while the app is in the background: handed out once it is back, so it is never lost.
    StartRoutine(RewardWhenReady());
}

engine::Routine AdMobService::RewardWhenReady() {
    co_await engine::WaitUntil([this] { return IsReady(); });
    engine::Debug::Log("[AdMob] When Ready Reward earned");
    // Raised from the routine itself, once the wait has seen the app ready.
    OnUserEarnedReward.Invoke();
}

void AdMobService::Schedule(const std::string& key, LoadOperation load, int retry) {
    // One retry per key: an older wait is stopped before the new one is stored, or both would
    // load.
    if (auto pending = _scheduled->find(key); pending != _scheduled->end()) {
        StopRoutine(pending->second);
        _scheduled->erase(pending);
    }
    // Doubles with each failure and stops growing at the sixth: 2, 4, 8, 16, 32, then 64 seconds.
    const float seconds = float(1 << std::min(retry, 6));
    engine::RoutineHandle handle = StartRoutine(RetryAfter(key, load, seconds));
    (*_scheduled)[key] = handle;
}

// The key is a copy because the caller's string, built from a literal, is gone when the wait ends.
engine::Routine AdMobService::RetryAfter(std::string key, LoadOperation load, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    auto pending = _scheduled->find(key);
    if (pending == _scheduled->end()) co_return;
    // Removed before loading: if the load schedules another retry, Schedule must not find and stop
    // the routine that is running it.
    _scheduled->erase(pending);
    try {
        (this->*load)();
    } catch (const std::exception& e) {
        // Caught here, so an exception from the load is logged and does not leave the routine.
        engine::Debug::LogException(e, this);
    }
}

void AdMobService::ShowBanner(sdk::AdPosition position) {
    // An empty unit id turns the format off.
    if (androidIds.banner.empty()) return;
    // The view is created on the first call and reused after that, so a different position takes
    // effect only after DestroyBanner.
    if (!*_bannerView) {
        ShowView(_bannerView, androidIds.banner, ChooseBannerSize(), position, "banner", "Banner");
        engine::Debug::Log("[AdMob] BannerView created");
    }
    // Needed for a reused view, which HideBanner may have hidden.
    if (sdk::BannerView* view = bannerView()) view->Show();
}

void AdMobService::HideBanner() {
    if (sdk::BannerView* view = bannerView()) view->Hide();
}

void AdMobService::DestroyBanner() {
    // An empty slot makes the next ShowBanner create and load a new view.
    if (sdk::BannerView* view = bannerView()) view->Destroy();
    *_bannerView = nullptr;
}

void AdMobService::ShowMREC(sdk::AdPosition position) {
    if (androidIds.mrec.empty()) return;
    // Works like the banner, but in a slot of its own, so both can exist at once.
    if (!*_mrecView) {
        ShowView(_mrecView, androidIds.mrec, sdk::AdSize::MediumRectangle(), position, "mrec", "MREC");
        engine::Debug::Log("[AdMob] MREC created");
    }
    if (sdk::BannerView* view = mrecView()) view->Show();
}

void AdMobService::HideMREC() {
    if (sdk::BannerView* view = mrecView()) view->Hide();
}

void AdMobService::DestroyMREC() {
    if (sdk::BannerView* view = mrecView()) view->Destroy();
    *_mrecView = nullptr;
}

void AdMobService::ShowView(RuntimeOnly<std::shared_ptr<sdk::BannerView>>& slot, const std::string& unitId,
                            sdk::AdSize size, sdk::AdPosition position, const char* format, const char* name) {
    auto view = std::make_shared<sdk::BannerView>(unitId, size, position);
    slot = view;
    engine::Ref<AdMobService> self(this);
    // Weak for the same reason as with the full-screen ads: the view owns the handler that
    // captures this.
    std::weak_ptr<sdk::BannerView> weak = view;
    const std::string prefix = std::string("[AdMob] ") + name;
    view->OnBannerAdLoaded.Add(
        [self, prefix] { PostTo(self, [prefix](AdMobService&) { engine::Debug::Log(prefix + " loaded"); }); });
    view->OnBannerAdLoadFailed.Add([self, prefix](sdk::LoadAdError error) {
        PostTo(self, [prefix, error](AdMobService&) {
            engine::Debug::LogError(prefix + " load failed: " + error.GetMessage());
        });
    });
    // The format and the unit id are copied, as the handler outlives the arguments of this call.
    view->OnAdPaid.Add([self, weak, format = std::string(format), unitId](sdk::AdValue value) {
        PostTo(self, [weak, format, unitId, value](AdMobService& s) {
            // The adapter of the ad on show when the impression is paid.
            const auto live = weak.lock();
            s.OnPaid(format, unitId, live ? AdapterOf(*live) : "admob", value);
        });
    });
    // Loading comes last, so that every handler is attached before an answer can arrive.
    view->LoadAd(sdk::AdRequest{});
}

// Picks the larger leaderboard when it takes at most 15% of the height and the width is at least
// 758 density-independent pixels. At 320 DPI the scale is 2: a 1600x2560 screen is 800 wide and
// 180 / 2560 is 7%, so it gets the leaderboard. A 1080x2400 screen is 540 wide and gets the
// standard banner.
sdk::AdSize AdMobService::ChooseBannerSize() {
    const engine::Rect safe = engine::Screen::safeArea();
    const float dpi = engine::Screen::dpi();
    engine::Debug::Log(engine::Format("Safe width:{0}, Safe height:{1}, DPI:{2}", safe.width, safe.height, dpi));
    // A DPI of 0 or less means it is unknown and counts as 320; other values are held between 120
    // and 640, so an odd reading cannot distort the scale.
    const float density = dpi <= 0 ? 320.0f : std::clamp(dpi, 120.0f, 640.0f);
    const float scale = density / 160.0f;
    // The safe area is capped by the screen in case it is reported larger.
    const float height = std::min(safe.height, float(engine::Screen::height()));
    const float width = std::min(safe.width, float(engine::Screen::width()));
    // Height is tested first, as it is the divisor; an empty screen gets the standard banner.
    const bool leaderboard = height > 0 && 90.0f * scale / height <= 0.15f && width / scale >= 758.0f;
    return leaderboard ? sdk::AdSize::Leaderboard() : sdk::AdSize::Banner();
}

void AdMobService::OnPaid(const std::string& format, const std::string& unitId, const std::string& network,
                          const sdk::AdValue& value) {
    // The SDK reports millionths of a currency unit: 2500 becomes 0.0025.
    const double revenue = double(value.Value) / 1000000.0;
    const std::string currency = value.CurrencyCode.empty() ? "USD" : value.CurrencyCode;
    // Game listeners and the attribution service receive the same values, including the fallback
    // currency.
    OnAdPaid.Invoke(PaidInfo{format, unitId, network, currency, revenue});
    AppsFlyerAdAndIAPCallbacks::LogAdRevenue(network, unitId, format, currency, revenue);
}

void AdMobService::OnDestroy() {
    // Ads and views are released explicitly; a slot that is empty is skipped.
    if (sdk::InterstitialAd* ad = interstitialAd()) ad->Destroy();
    if (sdk::RewardedAd* ad = rewardedAd()) ad->Destroy();
    if (sdk::BannerView* view = bannerView()) view->Destroy();
    if (sdk::BannerView* view = mrecView()) view->Destroy();
}

}  // namespace game
