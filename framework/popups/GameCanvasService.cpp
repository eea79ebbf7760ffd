/*
 * Stores the canvas before raising the event, so listeners can already read the new one.
 */
#include "framework/popups/GameCanvasService.h"

namespace game {

void GameCanvasService::Initialize() {
    onInitialized.Invoke();
}

void GameCanvasService::RegisterCanvas(engine::GameObject* gameCanvas) {
    _gameCanvas = gameCanvas;
    onCanvasRegistered.Invoke();
}

}  // namespace game
