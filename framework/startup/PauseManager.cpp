/*
 * Pause stores the time scale before zeroing it, so Resume can return to, say, 2.
 */
#include "framework/startup/PauseManager.h"

#include "engine/core/Time.h"

namespace game {

void PauseManager::Pause() {
    _timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void PauseManager::Resume() {
    engine::Time::SetTimeScale(_timeScale);
}

}  // namespace game
