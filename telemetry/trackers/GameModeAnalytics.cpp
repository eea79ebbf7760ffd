#include "telemetry/trackers/GameModeAnalytics.h"

#include "framework/startup/UpdateContext.h"

namespace game {

GameModeAnalytics::GameModeAnalytics(GameModeManager& gameModeManager, AnalyticsSaves& analyticsSaves,
                                     UpdateContext& updateContext)
    : _gameModeManager(gameModeManager), _analyticsSaves(analyticsSaves), _updateContext(&updateContext) {}

}  // namespace game
