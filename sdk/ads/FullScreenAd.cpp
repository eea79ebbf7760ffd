/*
 * Carries a full-screen ad from its load through one show to its close. LoadAs creates the ad
 * object once a timer has run out, ShowWith uses up its single show and opens the overlay, and the
 * overlay reports back through callbacks that hold the ad weakly. Events are recorded first and
 * then raised on a worker while the main thread waits, so the lambdas may capture locals by
 * reference, and a listener that waits for the main thread would hang both.
 */
#include "sdk/ads/FullScreenAd.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "sdk/ads/AdsCalls.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/ads/TestAdOverlay.h"

namespace sdk {

namespace {

const char* LoadCallName(AdFormat format) {
    return format == AdFormat::Rewarded ? "RewardedAd.Load" : "InterstitialAd.Load";
}

const char* ClassName(AdFormat format) {
    return format == AdFormat::Rewarded ? "RewardedAd." : "InterstitialAd.";
}

}  // namespace

// The adapter is read once here, so the response stays as it was when the ad was made.
FullScreenAd::FullScreenAd(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {
    response_.MediationAdapterClassName = MobileAds::Configuration().Of(format).adapter;
}

FullScreenAd::~FullScreenAd() {
    if (TestAdOverlay* overlay = overlay_.Get()) overlay->Dismiss();
}

TestAdOverlay* FullScreenAd::Overlay() const {
    return overlay_.Get();
}

// The caller's `make` picks the concrete class and runs after the latency, on success alone. A
// listener gets either an ad and no error, or a null ad and the error; it has to keep the pointer,
// as the local one here is dropped when the timer's function ends.
void FullScreenAd::LoadAs(AdFormat format, const std::string& unitId,
                          std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)> onLoaded,
                          std::function<std::shared_ptr<FullScreenAd>(std::string unitId)> make) {
    ads_detail::App();
    AdsCalls::Call(LoadCallName(format), ToString(format), unitId);
    const AdFormatBehaviour& behaviour = MobileAds::Configuration().Of(format);
    std::optional<LoadAdError> error;
    if (unitId.empty())
        error = LoadAdError{1, "The ad unit id is empty."};
    else if (!ads_detail::DrawFill(format))
        error = LoadAdError{3, behaviour.loadError};
    ads_detail::After(
        behaviour.loadLatencySeconds, [format, unitId, error, onLoaded = std::move(onLoaded), make = std::move(make)] {
            std::shared_ptr<FullScreenAd> ad;
            if (error) {
                AdsCalls::Callback("OnAdFailedToLoad", ToString(format), unitId, {{"error", error->Message}});
            } else {
                ad = make(unitId);
                AdsCalls::Callback("OnAdLoaded", ToString(format), unitId);
            }
            if (onLoaded) ads_detail::DeliverOnWorker([&] { onLoaded(ad, error); });
        });
}

// A repeated call does nothing. Dropping onReward_ along with the events means that a late EndOfAd
// grants nothing.
void FullScreenAd::Destroy() {
    if (destroyed_) return;
    AdsCalls::Call(std::string(ClassName(format_)) + "Destroy", ToString(format_), unitId_);
    destroyed_ = true;
    if (TestAdOverlay* overlay = overlay_.Get()) overlay->Dismiss();
    overlay_.Reset();
    RestoreFocus();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdClicked.Clear();
    OnAdFullScreenContentFailed.Clear();
    OnAdPaid.Clear();
    onReward_ = nullptr;
}

void FullScreenAd::ShowWith(std::function<void(const Reward&)> onReward) {
    engine::Application& app = ads_detail::App();
    AdsCalls::Call(std::string(ClassName(format_)) + "Show", ToString(format_), unitId_);
    const AdFormatBehaviour& behaviour = MobileAds::Configuration().Of(format_);
    if (!CanShowAd() || behaviour.showFail) {
        // The message is chosen before shown_ is set, since CanShowAd is false from then on. A
        // second show gets the fixed text, a show failed by the settings gets theirs, and either
        // way the ad is used up.
        const AdError error{0, CanShowAd() ? behaviour.showError : "The ad has already been shown or was destroyed."};
        shown_ = true;
        Deliver("OnAdFullScreenContentFailed", [&] { OnAdFullScreenContentFailed.Invoke(error); },
                {{"error", error.Message}});
        return;
    }
    shown_ = true;
    onReward_ = std::move(onReward);
    // Focus is taken just when the app has it, so RestoreFocus gives back no more than this show
    // took.
    if (MobileAds::Configuration().pauseAppWhileShowing && app.HasFocus()) {
        droppedFocus_ = true;
        app.SetFocus(false);
    }
    // The overlay must not keep the ad alive. While a callback runs, the locked pointer does, even
    // if a listener lets go of the last other reference.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    TestAdOverlay::Callbacks callbacks;
    callbacks.onEnd = [weak] {
        if (auto self = weak.lock()) self->EndOfAd();
    };
    callbacks.onClick = [weak] {
        if (auto self = weak.lock()) self->Clicked();
    };
    callbacks.onClose = [weak] {
        if (auto self = weak.lock()) self->Closed();
    };
    overlay_ = TestAdOverlay::Open(format_, unitId_, behaviour.durationSeconds, ads_detail::AutoAction(),
                                   std::move(callbacks));
    Deliver("OnAdFullScreenContentOpened", [&] { OnAdFullScreenContentOpened.Invoke(); });
    const AdValue value{behaviour.revenueMicros, behaviour.currency};
    Deliver("OnAdPaid", [&] { OnAdPaid.Invoke(value); }, {{"micros", value.Value}, {"currency", value.CurrencyCode}});
}

void FullScreenAd::Deliver(const char* name, const std::function<void()>& raise, engine::Json args) {
    AdsCalls::Callback(name, ToString(format_), unitId_, std::move(args));
    ads_detail::DeliverOnWorker(raise);
}

// rewarded_ limits the reward to one per ad, however often the end is reported.
void FullScreenAd::EndOfAd() {
    if (format_ != AdFormat::Rewarded || rewarded_ || !onReward_) return;
    rewarded_ = true;
    const Reward reward{"Reward", 1};
    AdsCalls::Callback("OnUserEarnedReward", ToString(format_), unitId_, {{"type", reward.Type}, {"amount", 1}});
    ads_detail::DeliverOnWorker([&] { onReward_(reward); });
}

void FullScreenAd::Clicked() {
    Deliver("OnAdClicked", [&] { OnAdClicked.Invoke(); });
}

// The overlay reference is emptied first, so a close listener already sees Overlay() as null.
void FullScreenAd::Closed() {
    overlay_.Reset();
    Deliver("OnAdFullScreenContentClosed", [&] { OnAdFullScreenContentClosed.Invoke(); });
    RestoreFocus();
}

void FullScreenAd::RestoreFocus() {
    if (!droppedFocus_) return;
    // Clearing the flag first makes a Destroy after the close post nothing more.
    droppedFocus_ = false;
    // After what the close handed to the game: a phone resumes the app once the ad's screen is gone.
    engine::MainThreadQueue::Post([] {
        if (engine::Application* app = engine::Application::Current()) app->SetFocus(true);
    });
}

}  // namespace sdk
