#pragma once
// Decides when a full-screen offer is due. Idle for now: no offer is ever triggered.
#include "framework/startup/IGameService.h"

namespace game {

class IRemoteConfig;
class SessionCounter;

class FullscreenOfferTriggerService : public IGameService {
public:
    /// Keeps the services it is built with.
    FullscreenOfferTriggerService(IRemoteConfig& remoteConfig, SessionCounter& sessionCounter);
    /// Reports ready at once.
    void Initialize() override;

private:
    IRemoteConfig& _remoteConfig;
    SessionCounter& _sessionCounter;
};

}  // namespace game
