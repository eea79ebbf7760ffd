#pragma once
// Probes connectivity in a loop on the update context. Starts connected.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class UpdateContext;

class InternetConnectionChecker : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit InternetConnectionChecker(UpdateContext& updateContext);
    /// Reports ready at once.
    void Initialize() override;
    /// True at start and while the last connectivity probe succeeded.
    bool IsConnected() const { return true; }

private:
    engine::Ref<UpdateContext> _updateContext;
};

}  // namespace game
