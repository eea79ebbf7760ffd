#pragma once
// Named in-memory counters of the current run; nothing is saved.
#include "framework/startup/IGameService.h"

namespace game {

class CounterService : public IGameService {
public:
    /// Built without arguments.
    CounterService() = default;
    /// Reports ready at once.
    void Initialize() override;
};

}  // namespace game
