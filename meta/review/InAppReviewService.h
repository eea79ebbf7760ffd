#pragma once
// The in-app review prompt after finished runs. Idle for now: the prompt is never requested.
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

private:
    engine::Ref<UpdateContext> _updateContext;
    SaveLoadService& _saveLoad;
    PopupArbiter& _popupArbiter;
    IRemoteConfig& _remoteConfig;
};

}  // namespace game
