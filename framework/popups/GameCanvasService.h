#pragma once
// Registry of the current scene's main game canvas, so services can place windows on it.
//
// Each scene's main canvas carries a GameCanvasRegister, which registers the canvas's object when it is created.
// Readers use GameCanvas at once when it is set and otherwise wait for onCanvasRegistered. The next scene's canvas
// replaces the reference; until then it reads as none once the old canvas has gone with its scene.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/startup/IGameService.h"

namespace game {

class GameCanvasService : public IGameService {
public:
    /// Raised after a scene has registered its canvas.
    engine::Event<> onCanvasRegistered;

    /// Built without arguments.
    GameCanvasService() = default;
    /// Reports ready at once.
    void Initialize() override;

    /// Makes `gameCanvas` the game canvas and raises onCanvasRegistered.
    void RegisterCanvas(engine::GameObject* gameCanvas);
    /// The object of the most recently registered canvas, or null (none yet, or destroyed since).
    engine::GameObject* GameCanvas() const { return _gameCanvas.Get(); }

private:
    engine::Ref<engine::GameObject> _gameCanvas;
};

}  // namespace game
