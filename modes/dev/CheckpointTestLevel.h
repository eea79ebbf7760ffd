#pragma once
// The developer level of the "Checkpoint Test" scene: hands the scene's checkpoints to the manager on the first
// frame, as the level bootstrap does for a real level, and brings the player back at its checkpoint a moment after
// each death, where the death screen would decide. Lets the checkpoints, the progress bar, deaths and respawns be
// tried without the run's screens.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/Checkpoint.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

class CheckpointTestLevel : public engine::Component {
    ENGINE_COMPONENT(CheckpointTestLevel)

public:
    void Start() override;

private:
    void OnDied();

    engine::Ref<CheckpointsManager> _checkpointsManager;
    std::vector<engine::Ref<Checkpoint>> _checkpoints;
    engine::Ref<DangerZoneDetector> _detector;
    float _respawnDelay = 1.5f;
};

}  // namespace game
