#pragma once
// Stand-in for the mobile advertising SDK with mediation: start-up, the shared request and value types, and the
// stand-in's behaviour. The formats are InterstitialAd and RewardedAd (full screen) and BannerView (banner and
// medium rectangle).
//
// Settings (section "ads"): "init_delay_s" before Initialize completes; per format ("interstitial", "rewarded",
// "banner", "mrec"): "fill" (0-1, the chance that a load is served, drawn from a generator that starts from the
// --seed stream), "load_latency_s", "load_error" (the text of a load that is not served), "show_fail" and
// "show_error" (a full-screen show that fails, and its text), "duration_s" (of a full-screen ad), "revenue_micros",
// "currency" and "adapter" (what paid events and the response information report; empty is passed on as empty);
// "auto" ("watch", "close_early", "click"; absent: "watch" headless, while a window run waits for the player) and
// "pause_app_while_showing" (the app's focus is dropped while a full-screen ad shows, as a phone's is).
//
// Every delay runs on the engine's clock in real time, whatever the game's time scale. Calls are made on the main
// thread; callbacks and events come on a worker thread of the SDK, joined before the frame goes on, so a caller
// posts what it does back to the main thread. Each call and each callback is a line in ads.jsonl.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class Settings;

/// A request for an ad (the default request is all the game sends).
struct AdRequest {};

/// Why a load or a show failed.
struct AdError {
    int Code = 0;
    std::string Message;
    const std::string& GetMessage() const { return Message; }
};
using LoadAdError = AdError;

/// The value of one paid impression, in millionths of the currency.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode;
};

/// What a rewarded ad grants.
struct Reward {
    std::string Type;
    double Amount = 0;
};

/// What the network says of the ad it served.
struct ResponseInfo {
    std::string MediationAdapterClassName;
    /// The class name of the mediation adapter that served the ad (may be empty).
    const std::string& GetMediationAdapterClassName() const { return MediationAdapterClassName; }
};

/// Ad sizes in device-independent units.
struct AdSize {
    int Width = 0;
    int Height = 0;
    static AdSize Banner() { return {320, 50}; }
    static AdSize Leaderboard() { return {728, 90}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

/// Where a view ad sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* ToString(AdPosition position);

/// The outcome of Initialize.
struct InitializationStatus {};

/// The stand-in's formats, as the settings and ads.jsonl name them.
enum class AdFormat { Interstitial, Rewarded, Banner, Mrec };
const char* ToString(AdFormat format);

/// How a shown full-screen ad ends without the player: watched to the end, closed half-way, or clicked and then
/// watched. Player waits for the buttons.
enum class AdAutoAction { Player, Watch, CloseEarly, Click };
std::optional<AdAutoAction> ParseAdAutoAction(std::string_view name);

/// What the stand-in does for one format.
struct AdFormatBehaviour {
    double fill = 1;
    double loadLatencySeconds = 0.5;
    std::string loadError = "No ad to show.";
    bool showFail = false;
    std::string showError = "The ad could not be shown.";
    double durationSeconds = 5;
    int64_t revenueMicros = 10000;
    std::string currency = "USD";
    std::string adapter = "StandInMediationAdapter";
};

/// What the stand-in does.
struct AdsBehaviour {
    double initDelaySeconds = 0.2;
    AdFormatBehaviour interstitial, rewarded, banner, mrec;
    /// Empty: Watch without a window, Player with one.
    std::optional<AdAutoAction> autoAction;
    bool pauseAppWhileShowing = false;

    AdFormatBehaviour& Of(AdFormat format);
    const AdFormatBehaviour& Of(AdFormat format) const;
};

class MobileAds {
public:
    MobileAds() = delete;

    /// Starts the SDK; `onComplete` runs once, on a worker thread, after the start-up delay. Needs a running
    /// application (throws without one).
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);

    ///@name Stand-in controls
    static void Configure(AdsBehaviour behaviour) { behaviour_ = std::move(behaviour); }
    /// Reads the settings above; an unknown "auto" name is logged and leaves the default. The fill generator starts
    /// again from the engine's shared stream as it is now (seeded by --seed).
    static void Configure(const Settings& settings);
    static const AdsBehaviour& Configuration() { return behaviour_; }
    static AdsBehaviour& MutableConfiguration() { return behaviour_; }
    /// Restarts the fill generator from a seed.
    static void SeedFill(uint64_t seed);

private:
    static inline AdsBehaviour behaviour_;
};

}  // namespace sdk
