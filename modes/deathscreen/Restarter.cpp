/*
 * Service pointers are looked up once in Start and stay null where a service is not registered, so
 * later code checks them before use. StartOver goes through the interstitial's closing callback
 * into RestartScene, which resets saved progress, starts the load and raises onRestart in that
 * order. RestartScene can also be called directly, without the ad.
 */
#include "modes/deathscreen/Restarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/switching/GameModeManager.h"
#include "monetization/ads/IAdManager.h"
#include "player/checkpoints/CheckpointInteractor.h"

namespace game {

FW_REGISTER_COMPONENT(Restarter, FW_FIELD(_checkpointInteractor), FW_METHOD(TeleportToLastCheckpoint),
                      FW_METHOD(StartOver))

namespace {
template <class T>
T* ServiceOrNull() {
    return ServiceLocator::HasService<T>() ? &ServiceLocator::GetService<T>() : nullptr;
}
}  // namespace

void Restarter::Start() {
    _dataService = ServiceOrNull<WorldsDataService>();
    _adManager = ServiceOrNull<IAdManager>();
    _levelService = ServiceOrNull<LevelService>();
    _gameModeManager = ServiceOrNull<GameModeManager>();
    _sceneLoadingService = ServiceOrNull<SceneLoadingService>();
}

bool Restarter::IsLoading() const {
    return _sceneLoadingService && _sceneLoadingService->IsLoading();
}

void Restarter::TeleportToLastCheckpoint() {
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get()) interactor->MoveToCheckpoint();
}

void Restarter::StartOver() {
    if (IsLoading()) return;
    if (!_adManager) return RestartScene();
    // The ad may close after this component is gone, so the callback holds a Ref and does nothing
    // once it is null.
    _adManager->ShowInterstitial("restart", [self = engine::Ref<Restarter>(this)] {
        if (Restarter* restarter = self.Get()) restarter->RestartScene();
    });
}

void Restarter::RestartScene() {
    // Loading is checked again because another load may have begun while the ad was open.
    if (!_sceneLoadingService || IsLoading()) return;
    // The reset must come before LoadScene, or the new scene would wake with the old progress.
    // Other modes skip it.
    if (_gameModeManager && _gameModeManager->CurrentModeType() == GameModeType::ClassicObby && _dataService &&
        _levelService)
        _dataService->SetCurrentCheckpoint(_levelService->GetCurrentWorld(), 0, 0, 0, false, IntNullable());
    _sceneLoadingService->LoadScene(GetGameObject()->GetScene()->GetName());
    onRestart.Invoke();
}

}  // namespace game
