#pragma once
// The mode configurations with their paid and timed unlock state. Idle for now: it holds no mode, keeps its
// services and only reports ready.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;
class UpdateContext;

class GameModeDataStore : public IGameService {
public:
    /// Keeps the services it is built with.
    GameModeDataStore(SaveLoadService& saveLoad, UpdateContext& updateContext);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
    engine::Ref<UpdateContext> _updateContext;
};

}  // namespace game
