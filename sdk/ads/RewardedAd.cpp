/*
 * Hands rewarded loads to the shared LoadAs, with a factory for the concrete type and a wrapper
 * around the caller's callback.
 */
#include "sdk/ads/RewardedAd.h"

namespace sdk {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    LoadAs(
        AdFormat::Rewarded, adUnitId,
        [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
            // The factory below makes a RewardedAd, which the downcast relies on.
            if (onLoaded) onLoaded(std::static_pointer_cast<RewardedAd>(ad), error);
        },
        [](std::string unitId) -> std::shared_ptr<FullScreenAd> {
            return std::make_shared<RewardedAd>(std::move(unitId));
        });
}

}  // namespace sdk
