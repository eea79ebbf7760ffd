/*
 * Links waypoints both ways in one call: the successors are stored here and each gets a link back.
 */
#include "party/bots/Waypoint.h"

namespace game {

FW_REGISTER_COMPONENT(Waypoint, FW_FIELD(_nextWaypoints), FW_FIELD(_prevWaypoints), FW_FIELD(excludeFromAutoLink),
                      FW_FIELD(jump), FW_FIELD(permanentJumping), FW_FIELD(_speedPercent), FW_FIELD(isCheckpoint),
                      FW_FIELD(checkpoint))

void Waypoint::SetNextWaypoints(const std::vector<engine::Ref<Waypoint>>& waypoints) {
    _nextWaypoints = waypoints;
    // An empty reference stays among the successors but gets no back link.
    for (const engine::Ref<Waypoint>& next : waypoints)
        if (Waypoint* waypoint = next.Get()) waypoint->_prevWaypoints.emplace_back(this);
}

}  // namespace game
