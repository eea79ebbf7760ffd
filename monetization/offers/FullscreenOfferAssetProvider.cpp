/*
 * Raises onInitialized from inside Initialize, with no loading step before it.
 */
#include "monetization/offers/FullscreenOfferAssetProvider.h"

namespace game {

FullscreenOfferAssetProvider::FullscreenOfferAssetProvider(AssetProvider& assetProvider)
    : _assetProvider(assetProvider) {}

void FullscreenOfferAssetProvider::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
