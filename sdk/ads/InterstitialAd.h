#pragma once
// The ads stand-in's interstitial ad (see FullScreenAd and MobileAds).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/FullScreenAd.h"

namespace sdk {

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;

    /// Loads an interstitial for `adUnitId`; `onLoaded` gets the ad or the error, once, on a worker thread. Needs a
    /// running application (throws without one).
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    /// Shows the ad (when it cannot, OnAdFullScreenContentFailed follows).
    void Show() { ShowWith(nullptr); }

    explicit InterstitialAd(std::string unitId) : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace sdk
