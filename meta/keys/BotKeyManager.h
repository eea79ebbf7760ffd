#pragma once
// Hands the chest key to one bot at a time. Idle for now: no bot ever carries a key.
#include "framework/startup/IGameService.h"

namespace game {

class GameModeManager;
class IRemoteConfig;
class KeyCollectionService;
class LevelService;
class PlayerService;

class BotKeyManager : public IGameService {
public:
    /// Keeps the services it is built with.
    BotKeyManager(GameModeManager& gameModeManager, IRemoteConfig& remoteConfig,
                  KeyCollectionService& keyCollectionService, PlayerService& playerService, LevelService& levelService);
    /// Reports ready at once.
    void Initialize() override;

private:
    GameModeManager& _gameModeManager;
    IRemoteConfig& _remoteConfig;
    KeyCollectionService& _keyCollectionService;
    PlayerService& _playerService;
    LevelService& _levelService;
};

}  // namespace game
