#pragma once
// Reports how long each mode visit lasted. Built by the start-up and kept for the whole run, not registered.
// Idle for now: it keeps its services and subscribes to nothing, so no visit is reported.
#include "engine/core/Object.h"

namespace game {

class AnalyticsSaves;
class GameModeManager;
class UpdateContext;

class GameModeAnalytics {
public:
    /// Keeps the services it is built with.
    GameModeAnalytics(GameModeManager& gameModeManager, AnalyticsSaves& analyticsSaves, UpdateContext& updateContext);

private:
    GameModeManager& _gameModeManager;
    AnalyticsSaves& _analyticsSaves;
    engine::Ref<UpdateContext> _updateContext;
};

}  // namespace game
