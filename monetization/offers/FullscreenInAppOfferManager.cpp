/*
 * The first Initialize sets a flag that later calls leave as it is.
 */
#include "monetization/offers/FullscreenInAppOfferManager.h"

namespace game {

void FullscreenInAppOfferManager::Initialize() {
    if (_isInitializing) return;
    _isInitializing = true;
}

}  // namespace game
