#include "player/bonuses/BonusService.h"

#include "framework/startup/UpdateContext.h"

namespace game {

BonusService::BonusService(UpdateContext& updateContext, PlayerBikeStats& playerBikeStats)
    : _updateContext(&updateContext), _playerBikeStats(playerBikeStats) {}

void BonusService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
