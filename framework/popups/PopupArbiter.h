#pragma once
// Grants one popup at a time by priority, then by age; its decision windows run as routines on the update context.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class UpdateContext;

class PopupArbiter : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit PopupArbiter(UpdateContext& updateContext);
    /// Reports ready at once.
    void Initialize() override;

private:
    engine::Ref<UpdateContext> _updateContext;
};

}  // namespace game
