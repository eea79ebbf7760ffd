#pragma once
// Hands the chest key to one bot at a time. Idle for now: no bot ever carries a key.
#include "framework/startup/IGameService.h"

namespace game {

class BotAI;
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

    /// A kicked bot carried the key: the key comes off the current key holder. Nothing happens for any other bot,
    /// which for now is every bot, since none is handed the key yet. Virtual for the kicker's tests.
    virtual void OnBotWithKeyKicked(BotAI& bot);

private:
    GameModeManager& _gameModeManager;
    IRemoteConfig& _remoteConfig;
    KeyCollectionService& _keyCollectionService;
    PlayerService& _playerService;
    LevelService& _levelService;
};

}  // namespace game
