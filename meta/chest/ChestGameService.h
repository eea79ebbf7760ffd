#pragma once
// The chest game opened with three keys. Idle for now: it keeps its services and only reports ready; the game
// never opens.
#include "framework/startup/IGameService.h"

namespace game {

class KeyCollectionService;
class TimestampService;

class ChestGameService : public IGameService {
public:
    /// Keeps the services it is built with.
    ChestGameService(KeyCollectionService& keyCollectionService, TimestampService& timestampService);
    /// Reports ready at once.
    void Initialize() override;

private:
    KeyCollectionService& _keyCollectionService;
    TimestampService& _timestampService;
};

}  // namespace game
