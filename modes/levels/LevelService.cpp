#include "modes/levels/LevelService.h"

namespace game {

LevelService::LevelService(SaveLoadService& saveLoad, IRemoteConfig& remoteConfig, GameModeManager& gameModeManager,
                           WorldsDataService& worldsDataService)
    : _saveLoad(saveLoad),
      _remoteConfig(remoteConfig),
      _gameModeManager(gameModeManager),
      _worldsDataService(worldsDataService) {}

void LevelService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
