#include "telemetry/trackers/LevelAnalytics.h"

#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/switching/GameModeManager.h"

namespace game {

FW_REGISTER_COMPONENT(LevelAnalytics)

int LevelAnalytics::CurrentLevel() const {
    if (!ServiceLocator::HasService<GameModeManager>() || !ServiceLocator::HasService<LevelService>()) return 0;
    const GameModeType mode = ServiceLocator::GetService<GameModeManager>().CurrentModeType();
    if (mode != GameModeType::ClassicObby && mode != GameModeType::Capybara) return 0;
    return ServiceLocator::GetService<LevelService>().GetCurrentWorldByGameMode(mode);
}

}  // namespace game
