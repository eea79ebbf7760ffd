#pragma once
// The order of the worlds of a mode. Idle for now: it keeps the level service and only reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class LevelService;

class WorldsSequenceController : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit WorldsSequenceController(LevelService& levelService);
    /// Reports ready at once.
    void Initialize() override;

private:
    LevelService& _levelService;
};

}  // namespace game
