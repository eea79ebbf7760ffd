#pragma once
// Owns one bonus per tag (spring, ghost, rocket) and their saved active time. Idle for now: it holds no bonus,
// keeps its services and only reports ready.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class PlayerBikeStats;
class UpdateContext;

class BonusService : public IGameService {
public:
    /// Keeps the services it is built with.
    BonusService(UpdateContext& updateContext, PlayerBikeStats& playerBikeStats);
    /// Reports ready at once.
    void Initialize() override;

private:
    engine::Ref<UpdateContext> _updateContext;
    PlayerBikeStats& _playerBikeStats;
};

}  // namespace game
