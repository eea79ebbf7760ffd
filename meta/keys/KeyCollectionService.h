#pragma once
// The player's stock of chest keys (at most three).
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
