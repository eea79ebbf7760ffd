#pragma once
// The player's bike stats: base values set by modes, named modifiers set by bonuses and upgrades.
#include "framework/startup/IGameService.h"

namespace game {

class IRemoteConfig;

class PlayerBikeStats : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit PlayerBikeStats(IRemoteConfig& remoteConfig);
    /// Reports ready at once.
    void Initialize() override;

private:
    IRemoteConfig& _remoteConfig;
};

}  // namespace game
