/*
 * Stores references to two services, which must outlive this one, and raises onInitialized from
 * within Initialize.
 */
#include "meta/chest/ChestGameService.h"

namespace game {

ChestGameService::ChestGameService(KeyCollectionService& keyCollectionService, TimestampService& timestampService)
    : _keyCollectionService(keyCollectionService), _timestampService(timestampService) {}

void ChestGameService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
