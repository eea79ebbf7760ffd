#pragma once
// The live player's transform, body, controller, checkpoint and life-state components. Nothing registers a
// player with it yet: it only reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class PlayerService : public IGameService {
public:
    /// Built without arguments.
    PlayerService() = default;
    /// Reports ready at once.
    void Initialize() override;
};

}  // namespace game
