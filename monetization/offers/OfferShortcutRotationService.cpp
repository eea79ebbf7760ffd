/*
 * Fixes the rotation interval at construction; Initialize only raises onInitialized.
 */
#include "monetization/offers/OfferShortcutRotationService.h"

#include <algorithm>

#include "framework/startup/UpdateContext.h"

namespace game {

// The larger value wins: 2 becomes 5, 30 stays 30, and zero or a negative interval also gives 5.
OfferShortcutRotationService::OfferShortcutRotationService(UpdateContext& updateContext, float rotationIntervalSeconds)
    : _updateContext(&updateContext),
      _rotationIntervalSeconds(std::max(rotationIntervalSeconds, MIN_ROTATION_INTERVAL)) {}

void OfferShortcutRotationService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
