/*
 * Moves the player on from the current world: it asks for an interstitial, then either returns to
 * the menu or stores the next world, resets that world's progress and reloads. Start looks the
 * services up once and leaves a pointer null when its service is not registered, which
 * GoToNextWorld checks before use.
 */
#include "modes/worlds/NextLevel.h"

#include <string>

#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/switching/GameModeManager.h"
#include "monetization/ads/IAdManager.h"

namespace game {

FW_REGISTER_COMPONENT(NextLevel, FW_FIELD(_worldSelector), FW_FIELD(_checkpointsManager), FW_METHOD(GoToNextWorld))

void NextLevel::Start() {
    if (ServiceLocator::HasService<IAdManager>()) _adManager = &ServiceLocator::GetService<IAdManager>();
    if (ServiceLocator::HasService<IRemoteConfig>()) _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
    if (ServiceLocator::HasService<GameModeManager>())
        _gameModeManager = &ServiceLocator::GetService<GameModeManager>();
    if (ServiceLocator::HasService<LevelService>()) _levelService = &ServiceLocator::GetService<LevelService>();
}

void NextLevel::GoToNextWorld() {
    if (_adManager) _adManager->ShowInterstitial(std::string(CHANGE_LEVEL_PLACEMENT), nullptr);
    // The ad request does not need these two services, but every step from here on does.
    if (!_levelService || !_gameModeManager) return;
    const int world = _levelService->GetCurrentWorld();
    const GameModeType mode = _gameModeManager->CurrentModeType();
    // The flag is read only once the config is present and loaded; until then world 1 advances
    // like the others.
    if (world == 1 && mode == GameModeType::ClassicObby && _remoteConfig && _remoteConfig->IsLoaded() &&
        _remoteConfig->GetBool(std::string(GO_TO_MAIN_MENU_KEY))) {
        // The finished first world moves on when a level is next built.
        _gameModeManager->ReturnToMenu();
        return;
    }
    _levelService->SetCurrentWorldByGameMode(mode, world + 1);
    _levelService->ResetWorldProgress(mode, world + 1);
    if (WorldSelector* selector = _worldSelector.Get()) selector->ReloadWorld();
}

}  // namespace game
