/*
 * Keeps references to two services and raises onInitialized from inside Initialize. The report
 * methods set the pending flags, and nothing in the class resets them.
 */
#include "monetization/offers/FullscreenOfferTriggerService.h"

namespace game {

FullscreenOfferTriggerService::FullscreenOfferTriggerService(IRemoteConfig& remoteConfig,
                                                             SessionCounter& sessionCounter)
    : _remoteConfig(remoteConfig), _sessionCounter(sessionCounter) {}

void FullscreenOfferTriggerService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
