/*
 * Stores its services and raises onInitialized from within Initialize, so a listener has to
 * subscribe before that call. The update context is held through an engine Ref, the others as
 * plain references that must outlive this service.
 */
#include "meta/quests/QuestService.h"

#include "framework/startup/UpdateContext.h"

namespace game {

QuestService::QuestService(PlayerService& playerService, IMoneyBank& moneyBank, UpdateContext& updateContext,
                           SaveLoadService& saveLoad, FortuneWheelService& fortuneWheelService,
                           IRemoteConfig& remoteConfig)
    : _playerService(playerService),
      _moneyBank(moneyBank),
      _updateContext(&updateContext),
      _saveLoad(saveLoad),
      _fortuneWheelService(fortuneWheelService),
      _remoteConfig(remoteConfig) {}

void QuestService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
