#pragma once
// The VIP subscription's rewards. Its start handling waits for the store, which never becomes ready for now.
#include "framework/startup/IGameService.h"

namespace game {

class BonusService;
class GameCanvasService;
class IIAPService;
class PopupArbiter;
class SaveLoadService;
class SkinManager;
class SkipStoreService;

class SubscriptionRewardService : public IGameService {
public:
    /// Keeps the services it is built with.
    SubscriptionRewardService(IIAPService& iapService, SkinManager& skinManager, SaveLoadService& saveLoad,
                              BonusService& bonusService, SkipStoreService& skipStoreService,
                              PopupArbiter& popupArbiter, GameCanvasService& gameCanvasService);
    /// Reports ready at once.
    void Initialize() override;
    /// Runs the start handling now when the store is ready, else when it becomes ready.
    void Start();
    /// True once Start was called.
    bool IsStarted() const { return _started; }

private:
    void OnStoreReady();

    IIAPService& _iapService;
    SkinManager& _skinManager;
    SaveLoadService& _saveLoad;
    BonusService& _bonusService;
    SkipStoreService& _skipStoreService;
    PopupArbiter& _popupArbiter;
    GameCanvasService& _gameCanvasService;
    bool _started = false;
};

}  // namespace game
