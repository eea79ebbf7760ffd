#pragma once
// One piece of a generated path: a template whose end point is where the next stage and its checkpoint go. When
// created it collects the waypoints under its container: the start ones are those no waypoint leads to, the end
// ones those that lead nowhere.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "party/bots/Waypoint.h"

namespace game {

class Stage : public engine::Component {
    ENGINE_COMPONENT(Stage)

public:
    engine::Transform* EndPoint() const { return _endPoint.Get(); }
    int ID() const { return _id; }
    const std::vector<engine::Ref<Waypoint>>& Waypoints() const { return _waypoints; }
    const std::vector<engine::Ref<Waypoint>>& StartWaypoints() const { return _startWaypoints; }
    const std::vector<engine::Ref<Waypoint>>& EndWaypoints() const { return _endWaypoints; }

    void Awake() override;

private:
    engine::Ref<engine::Transform> _endPoint;
    int _id = 0;
    engine::Ref<engine::Transform> _waypointsContainer;
    std::vector<engine::Ref<Waypoint>> _waypoints;
    std::vector<engine::Ref<Waypoint>> _startWaypoints;
    std::vector<engine::Ref<Waypoint>> _endWaypoints;
};

}  // namespace game
