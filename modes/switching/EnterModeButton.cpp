#include "modes/switching/EnterModeButton.h"

#include "framework/startup/ServiceLocator.h"
#include "modes/switching/GameModeManager.h"

namespace game {

FW_REGISTER_COMPONENT(EnterModeButton, FW_FIELD(_mode), FW_METHOD(EnterToMode), FW_METHOD(ToMainMenu))

void EnterModeButton::Start() {
    _modeManager = &ServiceLocator::GetService<GameModeManager>();
}

void EnterModeButton::EnterToMode() {
    if (GameModeManager* manager = Manager()) manager->LoadMode(_mode, true, true);
}

void EnterModeButton::ToMainMenu() {
    if (GameModeManager* manager = Manager()) manager->ReturnToMenu();
}

GameModeManager* EnterModeButton::Manager() {
    // A click can come in the frame the button appears, before its first frame has run.
    if (!_modeManager && ServiceLocator::HasService<GameModeManager>())
        _modeManager = &ServiceLocator::GetService<GameModeManager>();
    return _modeManager;
}

}  // namespace game
