#pragma once
// A point of the bots' path through a level. The path is a directed graph: a waypoint whose predecessor list is
// empty starts a piece of path, one without successors ends it. Hand-made levels author the successors; generated
// paths link them with SetNextWaypoints, which also fills the predecessors.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/Checkpoint.h"

namespace game {

class Waypoint : public engine::Component {
    ENGINE_COMPONENT(Waypoint)

public:
    /// Makes `waypoints` the successors and appends this waypoint to the predecessors of each (no duplicate check).
    void SetNextWaypoints(const std::vector<engine::Ref<Waypoint>>& waypoints);

    const std::vector<engine::Ref<Waypoint>>& NextWaypoints() const { return _nextWaypoints; }
    const std::vector<engine::Ref<Waypoint>>& PrevWaypoints() const { return _prevWaypoints; }
    float SpeedPercent() const { return _speedPercent; }

    /// Only for authoring tools.
    bool excludeFromAutoLink = false;
    /// A bot that reaches this waypoint presses jump on that frame.
    bool jump = false;
    /// A bot heading here holds jump.
    bool permanentJumping = false;
    /// Stands at a checkpoint.
    bool isCheckpoint = false;
    /// The checkpoint it stands for: authored, or bound by the WaypointManager.
    engine::Ref<Checkpoint> checkpoint;

private:
    std::vector<engine::Ref<Waypoint>> _nextWaypoints;
    std::vector<engine::Ref<Waypoint>> _prevWaypoints;
    float _speedPercent = 1;
};

}  // namespace game
