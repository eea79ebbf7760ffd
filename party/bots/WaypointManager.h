#pragma once
// The level's bots' path: every waypoint, the entry ones near the start, and the waypoints that stand at
// checkpoints (entry k - 1 stands for checkpoint k). The level bootstrap hands it the path once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "party/bots/Waypoint.h"

namespace game {

class WaypointManager : public engine::Component {
    ENGINE_COMPONENT(WaypointManager)

public:
    /// Takes each array only when it is not empty (else keeps its own), then rebuilds the checkpoint waypoints.
    void SetupWaypoints(const std::vector<engine::Ref<Waypoint>>& waypoints,
                        const std::vector<engine::Ref<Waypoint>>& firstWaypoints);

    const std::vector<engine::Ref<Waypoint>>& Waypoints() const { return _waypoints; }
    const std::vector<engine::Ref<Waypoint>>& FirstWaypoints() const { return _firstWaypoints; }
    /// The checkpoint waypoints in path order.
    const std::vector<engine::Ref<Waypoint>>& CheckpointWaypoints() const { return _checkpointWaypoints; }

private:
    /// Clears the list and collects the checkpoint waypoints in array order; when set to, binds the n-th of them to
    /// checkpoint n (none once n passes the level's checkpoints).
    void RebuildCheckpointWaypoints();

    bool _updateWaypointCheckpointsOnStart = true;
    std::vector<engine::Ref<Waypoint>> _firstWaypoints;
    std::vector<engine::Ref<Waypoint>> _waypoints;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    std::vector<engine::Ref<Waypoint>> _checkpointWaypoints;
};

}  // namespace game
