#pragma once
// Counts app launches.
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class SessionCounter : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit SessionCounter(SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
};

}  // namespace game
