/*
 * Stores references to five services, which must outlive this one, and raises onInitialized from
 * within Initialize.
 */
#include "meta/keys/BotKeyManager.h"

namespace game {

BotKeyManager::BotKeyManager(GameModeManager& gameModeManager, IRemoteConfig& remoteConfig,
                             KeyCollectionService& keyCollectionService, PlayerService& playerService,
                             LevelService& levelService)
    : _gameModeManager(gameModeManager),
      _remoteConfig(remoteConfig),
      _keyCollectionService(keyCollectionService),
      _playerService(playerService),
      _levelService(levelService) {}

void BotKeyManager::Initialize() {
    onInitialized.Invoke();
}

// The empty body neither reads nor keeps the bot, so a call changes no state.
void BotKeyManager::OnBotWithKeyKicked(BotAI& /*bot*/) {}

}  // namespace game
