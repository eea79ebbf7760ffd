#include "modes/switching/GameModeManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/UpdateContext.h"

namespace game {

GameModeManager::GameModeManager(UpdateContext& updateContext, PlayerBikeStats& playerBikeStats,
                                 SaveLoadService* /*saveLoad*/, WorldsSequenceController* /*worldsSequence*/,
                                 IAdManager& adManager, GameModeDataStore& gameModeDataStore, SkinManager& skinManager,
                                 SceneLoadingService& sceneLoadingService)
    : _playerBikeStats(playerBikeStats),
      _adManager(adManager),
      _gameModeDataStore(gameModeDataStore),
      _skinManager(skinManager),
      _sceneLoadingService(sceneLoadingService),
      _coroutineRunner(&updateContext) {}

void GameModeManager::Initialize() {
    onInitialized.Invoke();
}

void GameModeManager::LoadMode(GameModeType modeType, bool /*showInter*/, bool /*sendEvent*/) {
    if (_sceneLoadingService.IsLoading()) return;
    // No mode is in the table yet.
    engine::Debug::LogError("GameModeManager: there is no game mode " + ToString(modeType) + ".");
}

void GameModeManager::ReturnToMenu() {
    if (_sceneLoadingService.IsLoading()) return;
    if (UpdateContext* runner = _coroutineRunner.Get()) runner->StartRoutine(ReturnToMenuRoutine());
}

engine::Routine GameModeManager::ReturnToMenuRoutine() {
    // Bound first: g++ 12 destroys an owning temporary inside co_await twice.
    engine::Routine load = _sceneLoadingService.LoadSceneRoutine(MAIN_MENU_SCENE);
    co_await load;
    _currentModeType = GameModeType::None;
}

}  // namespace game
