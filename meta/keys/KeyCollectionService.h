#pragma once
// The player's stock of chest keys (at most three). Idle for now: it keeps the save service and reads no keys, so
// nothing raises onKeyCollected yet; the level tracker already counts it.
#include "engine/core/Event.h"
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class KeyCollectionService : public IGameService {
public:
    /// Raised each time a key is added to the stock, after the new count has been saved.
    engine::Event<> onKeyCollected;

    /// Keeps the services it is built with.
    explicit KeyCollectionService(SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
};

}  // namespace game
