#pragma once
// The VIP subscription's rewards. Its start handling waits for the store, which never becomes ready for now; until
// the subscription is sold nobody owns it, so no skin is scheduled for anyone.
#include <string>

#include "engine/core/Event.h"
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

    /// Days until the subscription grants the skin, or -1 when it will not (not subscribed, or not scheduled).
    virtual int GetDaysUntilSkinUnlock(const std::string& skinId) const;
    /// Raised when the schedule of subscription skins changes.
    engine::Event<> onSkinScheduleUpdated;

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
