#pragma once
// Remembers which first free rewards were taken. Idle for now: it keeps the save service, remembers nothing and
// only reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class RewardedAdSaveSystem : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit RewardedAdSaveSystem(SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
};

}  // namespace game
