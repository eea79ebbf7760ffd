#include "monetization/iap/PurchaseProcessingService.h"

namespace game {

PurchaseProcessingService::PurchaseProcessingService(BonusService& bonusService, SkipStoreService& skipStoreService,
                                                     IAdManager& adManager, SkinManager& skinManager,
                                                     GameModeDataStore& gameModeDataStore)
    : _bonusService(bonusService),
      _skipStoreService(skipStoreService),
      _adManager(adManager),
      _skinManager(skinManager),
      _gameModeDataStore(gameModeDataStore) {}

void PurchaseProcessingService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
