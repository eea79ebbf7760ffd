#pragma once
// The ads stand-in's rewarded ad (see FullScreenAd and MobileAds).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/FullScreenAd.h"

namespace sdk {

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;

    /// Loads a rewarded ad for `adUnitId`; `onLoaded` gets the ad or the error, once, on a worker thread. Needs a
    /// running application (throws without one).
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    /// Shows the ad; `onReward` runs on a worker thread once it has been watched to its end (never for an ad closed
    /// early or one that fails to show).
    void Show(std::function<void(const Reward&)> onReward) { ShowWith(std::move(onReward)); }

    explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}
};

}  // namespace sdk
