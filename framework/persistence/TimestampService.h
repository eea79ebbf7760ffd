#pragma once
// Named dates kept together as unix seconds in one saved JSON value.
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class TimestampService : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit TimestampService(SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
};

}  // namespace game
