/*
 * Hands interstitial loads to the shared LoadAs, with a factory for the concrete type and a
 * wrapper around the caller's callback.
 */
#include "sdk/ads/InterstitialAd.h"

namespace sdk {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    LoadAs(
        AdFormat::Interstitial, adUnitId,
        [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
            // The downcast relies on the factory below making an InterstitialAd.
            if (onLoaded) onLoaded(std::static_pointer_cast<InterstitialAd>(ad), error);
        },
        [](std::string unitId) -> std::shared_ptr<FullScreenAd> {
            return std::make_shared<InterstitialAd>(std::move(unitId));
        });
}

}  // namespace sdk
