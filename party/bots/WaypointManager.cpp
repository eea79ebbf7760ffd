/*
 * Stores a level's path and derives its checkpoint waypoints from it, rebuilding that list on
 * every setup, even when both arrays given are empty.
 */
#include "party/bots/WaypointManager.h"

namespace game {

FW_REGISTER_COMPONENT(WaypointManager, FW_FIELD(_updateWaypointCheckpointsOnStart), FW_FIELD(_firstWaypoints),
                      FW_FIELD(_waypoints), FW_FIELD(_checkpointsManager))

void WaypointManager::SetupWaypoints(const std::vector<engine::Ref<Waypoint>>& waypoints,
                                     const std::vector<engine::Ref<Waypoint>>& firstWaypoints) {
    if (!waypoints.empty()) _waypoints = waypoints;
    if (!firstWaypoints.empty()) _firstWaypoints = firstWaypoints;
    RebuildCheckpointWaypoints();
}

void WaypointManager::RebuildCheckpointWaypoints() {
    _checkpointWaypoints.clear();
    for (const engine::Ref<Waypoint>& ref : _waypoints) {
        Waypoint* waypoint = ref.Get();
        if (!waypoint || !waypoint->isCheckpoint) continue;
        // Listed before the switch is tested, so the list fills even with binding off.
        _checkpointWaypoints.push_back(ref);
        if (!_updateWaypointCheckpointsOnStart) continue;
        const CheckpointsManager* manager = _checkpointsManager.Get();
        // The waypoint is already in the list, so its size is the checkpoint number, counted from
        // 1. Without a manager an authored checkpoint is cleared.
        waypoint->checkpoint = manager ? manager->GetChecpoint(int(_checkpointWaypoints.size())) : nullptr;
    }
}

}  // namespace game
