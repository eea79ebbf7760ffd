#include "monetization/iap/IAPProvider.h"

namespace game {

void IAPProvider::Initialize(MobileIAPService& iapService, SkinManager& skinManager,
                             GameModeDataStore& gameModeDataStore) {
    _iapService = &iapService;
    _skinManager = &skinManager;
    _gameModeDataStore = &gameModeDataStore;
}

}  // namespace game
