#pragma once
// The player's stock of chest keys (at most three). Idle for now: it keeps the save service, reads no keys and
// only reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class KeyCollectionService : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit KeyCollectionService(SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
};

}  // namespace game
