#pragma once
// Grants completed store purchases. Idle for now: it keeps the services a grant would go to and only reports
// ready; the store completes no purchase yet.
#include "framework/startup/IGameService.h"

namespace game {

class BonusService;
class GameModeDataStore;
class IAdManager;
class SkinManager;
class SkipStoreService;

class PurchaseProcessingService : public IGameService {
public:
    /// Keeps the services it is built with.
    PurchaseProcessingService(BonusService& bonusService, SkipStoreService& skipStoreService, IAdManager& adManager,
                              SkinManager& skinManager, GameModeDataStore& gameModeDataStore);
    /// Reports ready at once.
    void Initialize() override;

private:
    BonusService& _bonusService;
    SkipStoreService& _skipStoreService;
    IAdManager& _adManager;
    SkinManager& _skinManager;
    GameModeDataStore& _gameModeDataStore;
};

}  // namespace game
