#pragma once
// Daily and weekly quests. Idle for now: no quest list is built.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class FortuneWheelService;
class IMoneyBank;
class IRemoteConfig;
class PlayerService;
class SaveLoadService;
class UpdateContext;

class QuestService : public IGameService {
public:
    /// Keeps the services it is built with.
    QuestService(PlayerService& playerService, IMoneyBank& moneyBank, UpdateContext& updateContext,
                 SaveLoadService& saveLoad, FortuneWheelService& fortuneWheelService, IRemoteConfig& remoteConfig);
    /// Reports ready at once.
    void Initialize() override;

private:
    PlayerService& _playerService;
    IMoneyBank& _moneyBank;
    engine::Ref<UpdateContext> _updateContext;
    SaveLoadService& _saveLoad;
    FortuneWheelService& _fortuneWheelService;
    IRemoteConfig& _remoteConfig;
};

}  // namespace game
