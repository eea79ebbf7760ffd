/*
 * Initialize raises the saved count by one, writes it back, then signals ready, so listeners of
 * onInitialized already see the new count.
 */
#include "framework/persistence/SessionCounter.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/SaveLoadService.h"

namespace game {

SessionCounter::SessionCounter(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void SessionCounter::Initialize() {
    _sessionCount = engine::PlayerPrefs::GetInt(SESSION_COUNT_KEY, 0) + 1;
    _saveLoad.Set(SESSION_COUNT_KEY, _sessionCount);
    onInitialized.Invoke();
}

}  // namespace game
