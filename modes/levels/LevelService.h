#pragma once
// The level catalogue and the current world of each mode. Idle for now: it loads no catalogue, keeps its
// services and only reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class GameModeManager;
class IRemoteConfig;
class SaveLoadService;
class WorldsDataService;

class LevelService : public IGameService {
public:
    /// Keeps the services it is built with.
    LevelService(SaveLoadService& saveLoad, IRemoteConfig& remoteConfig, GameModeManager& gameModeManager,
                 WorldsDataService& worldsDataService);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
    IRemoteConfig& _remoteConfig;
    GameModeManager& _gameModeManager;
    WorldsDataService& _worldsDataService;
};

}  // namespace game
