#pragma once
// The fortune wheel's spins and their timers. Idle for now: no spin is ever due.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;
class UpdateContext;

class FortuneWheelService : public IGameService {
public:
    /// Keeps the services it is built with.
    FortuneWheelService(UpdateContext& updateContext, SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

private:
    engine::Ref<UpdateContext> _updateContext;
    SaveLoadService& _saveLoad;
};

}  // namespace game
