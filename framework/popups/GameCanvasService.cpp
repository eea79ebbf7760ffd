#include "framework/popups/GameCanvasService.h"

namespace game {

void GameCanvasService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
