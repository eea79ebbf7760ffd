#pragma once
// The in-app review prompt after finished runs. Idle for now: it counts the session's finished runs and never
// requests the prompt.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class IRemoteConfig;
class PopupArbiter;
class SaveLoadService;
class UpdateContext;

class InAppReviewService : public IGameService {
public:
    /// Keeps the services it is built with.
    InAppReviewService(UpdateContext& updateContext, SaveLoadService& saveLoad, PopupArbiter& popupArbiter,
                       IRemoteConfig& remoteConfig);
    /// Reports ready at once.
    void Initialize() override;

    /// Counts one more run finished in this session.
    void ReportLevelFinished() { ++_finishedRuns; }
    /// Runs finished in this session.
    int FinishedRuns() const { return _finishedRuns; }

private:
    engine::Ref<UpdateContext> _updateContext;
    SaveLoadService& _saveLoad;
    PopupArbiter& _popupArbiter;
    IRemoteConfig& _remoteConfig;
    int _finishedRuns = 0;
};

}  // namespace game
