#include "modes/unlocking/GameModeDataStore.h"

#include "framework/startup/UpdateContext.h"

namespace game {

GameModeDataStore::GameModeDataStore(SaveLoadService& saveLoad, UpdateContext& updateContext)
    : _saveLoad(saveLoad), _updateContext(&updateContext) {}

void GameModeDataStore::Initialize() {
    onInitialized.Invoke();
}

bool GameModeDataStore::ModeIsBought(GameModeType /*mode*/) {
    return false;
}

bool GameModeDataStore::ModeIsUnlocked(GameModeType /*mode*/) {
    return true;
}

}  // namespace game
