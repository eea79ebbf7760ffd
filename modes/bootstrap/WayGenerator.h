#pragma once
// Generates a level's path as a chain of stages picked at random from templates (each template once when there are
// enough of them), links the bots' waypoints from stage to stage and, with a checkpoint template, puts a checkpoint
// at each stage's end. The generator is seeded from the clock, so every generation differs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/bootstrap/Stage.h"
#include "modes/checkpoints/Checkpoint.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "party/bots/Waypoint.h"

namespace game {

class WayGenerator : public engine::Component {
    ENGINE_COMPONENT(WayGenerator)

public:
    /// Builds the stages (and checkpoints, handed to the checkpoint manager in place of the level's) and returns
    /// the path: the first waypoints, every stage's waypoints in stage order, then the last waypoint.
    std::vector<engine::Ref<Waypoint>> Generate();

    const std::vector<engine::Ref<Waypoint>>& FirstWaypoints() const { return _firstWaypoints; }
    const std::vector<engine::Ref<Stage>>& Stages() const { return _stages; }
    /// Not used: the generator is seeded from the clock.
    int Seed() const { return _seed; }

private:
    Stage* GetRandomStageInstance(const engine::Vector3& position);
    Checkpoint* CreateCheckpoint(const engine::Vector3& position);

    engine::Ref<Checkpoint> _checkpointPrefab;
    engine::Ref<Stage> _finishPrefab;
    std::vector<engine::Ref<Stage>> _stagePrefabs;
    engine::Ref<engine::Transform> _startPoint;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    std::vector<engine::Ref<Waypoint>> _firstWaypoints;
    engine::Ref<Waypoint> _lastWaypoint;
    int _stageNumber = 5;
    engine::RandomGenerator _random;
    engine::Ref<Stage> _lastStage;
    std::vector<engine::Ref<Waypoint>> _waypoints;
    bool _removeStagesAfterInstantiate = false;
    int _seed = 0;
    std::vector<engine::Ref<Stage>> _stages;
};

}  // namespace game
