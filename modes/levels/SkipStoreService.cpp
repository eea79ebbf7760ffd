/*
 * Each change reads the saved count, writes the adjusted one through the save service and then
 * raises the event, so a listener calling FreeSkips sees the new count. Initialize must run before
 * the first change.
 */
#include "modes/levels/SkipStoreService.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

void SkipStoreService::Initialize() {
    _saveLoadService = &ServiceLocator::GetService<SaveLoadService>();
    onInitialized.Invoke();
}

int SkipStoreService::FreeSkips() const {
    return engine::PlayerPrefs::GetInt(FREE_SKIPS_KEY, 0);
}

void SkipStoreService::AddSkips(int number) {
    _saveLoadService->Set(FREE_SKIPS_KEY, FreeSkips() + number);
    onSkipNumberChanged.Invoke();
}

void SkipStoreService::SpendSkip() {
    _saveLoadService->Set(FREE_SKIPS_KEY, FreeSkips() - 1);
    onSkipNumberChanged.Invoke();
}

}  // namespace game
