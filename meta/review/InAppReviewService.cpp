/*
 * Stores its services and raises onInitialized from within Initialize. The finished-run count
 * starts at 0 with each new instance and is not saved here.
 */
#include "meta/review/InAppReviewService.h"

#include "framework/startup/UpdateContext.h"

namespace game {

InAppReviewService::InAppReviewService(UpdateContext& updateContext, SaveLoadService& saveLoad,
                                       PopupArbiter& popupArbiter, IRemoteConfig& remoteConfig)
    : _updateContext(&updateContext), _saveLoad(saveLoad), _popupArbiter(popupArbiter), _remoteConfig(remoteConfig) {}

void InAppReviewService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
