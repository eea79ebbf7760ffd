#pragma once
// Decides when a full-screen offer is due. Idle for now: no offer is ever triggered; a finished level only
// leaves its report pending for the next scene load.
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

    ///@name Reports of a finished run (each only leaves a pending flag)
    void ReportLevelCompleted() { _levelCompletedPending = true; }
    void ReportFirstLevelCompleted() { _firstLevelCompletedPending = true; }
    bool LevelCompletedPending() const { return _levelCompletedPending; }
    bool FirstLevelCompletedPending() const { return _firstLevelCompletedPending; }

private:
    IRemoteConfig& _remoteConfig;
    SessionCounter& _sessionCounter;
    bool _levelCompletedPending = false;
    bool _firstLevelCompletedPending = false;
};

}  // namespace game
