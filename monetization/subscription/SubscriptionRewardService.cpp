/*
 * Holds the services for the subscription's rewards and waits for the store, but grants nothing:
 * the store handler is empty and the day query answers -1 for every skin. Initialize only
 * announces readiness; the store is first consulted in Start.
 */
#include "monetization/subscription/SubscriptionRewardService.h"

#include "monetization/iap/IIAPService.h"

namespace game {

SubscriptionRewardService::SubscriptionRewardService(IIAPService& iapService, SkinManager& skinManager,
                                                     SaveLoadService& saveLoad, BonusService& bonusService,
                                                     SkipStoreService& skipStoreService, PopupArbiter& popupArbiter,
                                                     GameCanvasService& gameCanvasService)
    : _iapService(iapService),
      _skinManager(skinManager),
      _saveLoad(saveLoad),
      _bonusService(bonusService),
      _skipStoreService(skipStoreService),
      _popupArbiter(popupArbiter),
      _gameCanvasService(gameCanvasService) {}

void SubscriptionRewardService::Initialize() {
    onInitialized.Invoke();
}

void SubscriptionRewardService::Start() {
    _started = true;
    // Checks readiness first, since a listener added after the store's event could miss it. The
    // listener captures this service, which must still be alive when the event is raised.
    if (_iapService.IsReady())
        OnStoreReady();
    else
        _iapService.OnReady.Add([this] { OnStoreReady(); });
}

int SubscriptionRewardService::GetDaysUntilSkinUnlock(const std::string&) const {
    return -1;
}

// Restoring the subscription's skins and the daily rewards come with the VIP club.
void SubscriptionRewardService::OnStoreReady() {}

}  // namespace game
