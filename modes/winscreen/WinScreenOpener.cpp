/*
 * Subscribes to the last checkpoint in Start and, when it is reached, swaps the canvases and turns
 * input off. Open is also registered as a callable method, and it skips any canvas or input
 * service that is absent.
 */
#include "modes/winscreen/WinScreenOpener.h"

#include "framework/input/IInputService.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(WinScreenOpener, FW_FIELD(_checkpointsManager), FW_FIELD(_winScreenCanvas), FW_FIELD(_gameCanvas),
                      FW_METHOD(Open))

void WinScreenOpener::Start() {
    const CheckpointsManager* manager = _checkpointsManager.Get();
    Checkpoint* last = manager ? manager->LastCheckpoint() : nullptr;
    if (!last) return;
    // Kept so that OnDestroy removes the token from the checkpoint that issued it.
    _last = last;
    _token = last->onReached.Add(this, [this](int) { Open(); });
}

void WinScreenOpener::OnDestroy() {
    if (Checkpoint* last = _last.Get()) last->onReached.Remove(_token);
}

void WinScreenOpener::Open() {
    if (engine::GameObject* canvas = _winScreenCanvas.Get()) canvas->SetActive(true);
    if (engine::GameObject* canvas = _gameCanvas.Get()) canvas->SetActive(false);
    if (ServiceLocator::HasService<IInputService>()) ServiceLocator::GetService<IInputService>().SetActive(false);
}

}  // namespace game
