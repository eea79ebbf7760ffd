#pragma once
// What the stand-in's interstitial and rewarded ads share: loading, the show with its test ad on the screen, the
// events and the response information. See MobileAds for the settings and the threading.
//
// An ad shows once: after its show (or a failed one) CanShowAd is false. Destroy drops the ad, closes its test ad
// without any callback and silences its events. The events are raised on a worker thread of the SDK.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/Json.h"
#include "sdk/ads/MobileAds.h"

namespace sdk {

class TestAdOverlay;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    ///@name Events (worker thread)
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<> OnAdClicked;
    engine::Event<AdError> OnAdFullScreenContentFailed;
    engine::Event<AdValue> OnAdPaid;

    /// True while the ad is loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    /// Drops the ad (its test ad closes without callbacks).
    void Destroy();
    /// What the network said of the ad.
    const ResponseInfo& GetResponseInfo() const { return response_; }

    const std::string& AdUnitId() const { return unitId_; }
    AdFormat Format() const { return format_; }
    /// The test ad on the screen while it shows, or null.
    TestAdOverlay* Overlay() const;

protected:
    FullScreenAd(AdFormat format, std::string unitId);
    /// Loads an ad of `format`; `onLoaded` gets the ad or the error, on a worker thread, after the latency.
    static void LoadAs(AdFormat format, const std::string& unitId,
                       std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)> onLoaded,
                       std::function<std::shared_ptr<FullScreenAd>(std::string unitId)> make);
    /// Shows the test ad; `onReward` (rewarded ads) runs on a worker thread when it has been watched to its end.
    void ShowWith(std::function<void(const Reward&)> onReward);

private:
    void Deliver(const char* name, const std::function<void()>& raise, engine::Json args = engine::Json::object());
    void EndOfAd();
    void Clicked();
    void Closed();
    void RestoreFocus();

    AdFormat format_;
    std::string unitId_;
    ResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
    bool rewarded_ = false;
    bool droppedFocus_ = false;
    std::function<void(const Reward&)> onReward_;
    engine::Ref<TestAdOverlay> overlay_;
};

}  // namespace sdk
