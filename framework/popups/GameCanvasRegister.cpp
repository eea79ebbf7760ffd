/*
 * On Awake, looks up GameCanvasService through the ServiceLocator and passes it the object it sits
 * on.
 */
#include "framework/popups/GameCanvasRegister.h"

#include "framework/popups/GameCanvasService.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(GameCanvasRegister)

void GameCanvasRegister::Awake() {
    ServiceLocator::GetService<GameCanvasService>().RegisterCanvas(GetGameObject());
}

}  // namespace game
