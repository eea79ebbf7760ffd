#pragma once
// Saved progress of the worlds. Reads and keeps nothing for now: it only reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class WorldsDataService : public IGameService {
public:
    /// Built without arguments.
    WorldsDataService() = default;
    /// Reports ready at once.
    void Initialize() override;
};

}  // namespace game
