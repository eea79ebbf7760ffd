#pragma once
// The root of a level template: what the level bootstrap needs to build and run the level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/Checkpoint.h"
#include "party/bots/Waypoint.h"

namespace game {

class LevelContext : public engine::Component {
    ENGINE_COMPONENT(LevelContext)

public:
    /// The checkpoints in run order.
    const std::vector<engine::Ref<Checkpoint>>& Checkpoints() const { return _checkpoints; }
    /// The bots' path.
    const std::vector<engine::Ref<Waypoint>>& Waypoints() const { return _waypoints; }
    /// Where bots start.
    const std::vector<engine::Ref<Waypoint>>& FirstWaypoints() const { return _firstWaypoints; }
    /// Where the player starts.
    const engine::Ref<engine::Transform>& PlayerSpawnPoint() const { return _playerSpawnPoint; }

private:
    std::vector<engine::Ref<Checkpoint>> _checkpoints;
    std::vector<engine::Ref<Waypoint>> _waypoints;
    std::vector<engine::Ref<Waypoint>> _firstWaypoints;
    engine::Ref<engine::Transform> _playerSpawnPoint;
};

}  // namespace game
