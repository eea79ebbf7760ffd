#pragma once
// Binds scene buttons to the mode manager: EnterToMode enters the mode set in the scene, ToMainMenu goes back to
// the menu. The manager is taken from the service locator on the component's first frame.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/switching/GameModeType.h"

namespace game {

class GameModeManager;

class EnterModeButton : public engine::Component {
    ENGINE_COMPONENT(EnterModeButton)
public:
    /// Enters `_mode`, offering the interstitial and sending the event.
    void EnterToMode();
    /// Leaves the current mode for the menu.
    void ToMainMenu();

protected:
    void Start() override;

private:
    GameModeManager* Manager();

    GameModeType _mode = GameModeType::None;
    // A service: it lives for the whole run.
    GameModeManager* _modeManager = nullptr;
};

}  // namespace game
