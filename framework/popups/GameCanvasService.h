#pragma once
// Registry of the current scene's main game canvas.
#include "framework/startup/IGameService.h"

namespace game {

class GameCanvasService : public IGameService {
public:
    /// Built without arguments.
    GameCanvasService() = default;
    /// Reports ready at once.
    void Initialize() override;
};

}  // namespace game
