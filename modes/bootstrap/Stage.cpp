/*
 * Sorts the waypoints of one stage into full, start and end lists as it wakes, so that
 * WayGenerator can read them to join stages.
 */
#include "modes/bootstrap/Stage.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

FW_REGISTER_COMPONENT(Stage, FW_FIELD(_endPoint), FW_FIELD(_id), FW_FIELD(_waypointsContainer))

void Stage::Awake() {
    _waypoints.clear();
    _startWaypoints.clear();
    _endWaypoints.clear();
    const engine::Transform* container = _waypointsContainer.Get();
    if (!container) return;
    std::vector<Waypoint*> found;
    container->GetGameObject()->GetComponentsInChildren(found, true);
    auto ledTo = [&found](const Waypoint* target) {
        return std::any_of(found.begin(), found.end(), [target](const Waypoint* w) {
            return std::any_of(w->NextWaypoints().begin(), w->NextWaypoints().end(),
                               [target](const engine::Ref<Waypoint>& next) { return next.Get() == target; });
        });
    };
    // For links A to B to C plus a lone D, A and D are starts, C and D are ends; a closed loop
    // yields neither. Only links from the found waypoints rule out a start, while a link to any
    // waypoint, even outside the container, rules out an end.
    for (Waypoint* waypoint : found) {
        _waypoints.emplace_back(waypoint);
        if (!ledTo(waypoint)) _startWaypoints.emplace_back(waypoint);
        const auto& next = waypoint->NextWaypoints();
        if (std::none_of(next.begin(), next.end(), [](const engine::Ref<Waypoint>& w) { return bool(w.Get()); }))
            _endWaypoints.emplace_back(waypoint);
    }
}

}  // namespace game
