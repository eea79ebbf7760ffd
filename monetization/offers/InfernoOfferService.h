#pragma once
// The timed skin-pack offer. Not set up yet: it is never active and never shows, so buying a pack skin goes
// straight to the store.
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

    /// Whether the offer's countdown is running: false, the offer is not set up.
    virtual bool IsOfferActive() const;
    /// Opens the offer's window; logs an error and shows nothing while the offer is not set up.
    virtual void ShowOffer();

private:
    engine::Ref<UpdateContext> _updateContext;
    SaveLoadService& _saveLoad;
    SkinManager& _skinManager;
};

}  // namespace game
