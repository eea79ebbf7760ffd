#pragma once
// The timed skin-pack offer. Idle for now: the offer never runs.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;
class SkinManager;
class UpdateContext;

class InfernoOfferService : public IGameService {
public:
    /// Keeps the services it is built with.
    InfernoOfferService(UpdateContext& updateContext, SaveLoadService& saveLoad, SkinManager& skinManager);
    /// Reports ready at once.
    void Initialize() override;

private:
    engine::Ref<UpdateContext> _updateContext;
    SaveLoadService& _saveLoad;
    SkinManager& _skinManager;
};

}  // namespace game
