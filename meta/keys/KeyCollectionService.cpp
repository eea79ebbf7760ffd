/*
 * Stores the save service by reference and raises onInitialized within Initialize.
 */
#include "meta/keys/KeyCollectionService.h"

namespace game {

KeyCollectionService::KeyCollectionService(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void KeyCollectionService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
