#pragma once
// The persisted records of mode visits and level runs cut off by closing the app. Idle for now: it keeps the
// save service, records nothing and only reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class AnalyticsSaves : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit AnalyticsSaves(SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
};

}  // namespace game
