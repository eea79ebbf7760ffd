/*
 * Start passes the checkpoints on and subscribes to deaths; each death then schedules a delayed
 * Alive call on the detector.
 */
#include "modes/dev/CheckpointTestLevel.h"

namespace game {

FW_REGISTER_COMPONENT(CheckpointTestLevel, FW_FIELD(_checkpointsManager), FW_FIELD(_checkpoints), FW_FIELD(_detector),
                      FW_FIELD(_respawnDelay))

void CheckpointTestLevel::Start() {
    if (CheckpointsManager* manager = _checkpointsManager.Get()) manager->SetupCheckpoints(_checkpoints);
    if (DangerZoneDetector* detector = _detector.Get()) detector->onDied.Add(this, &CheckpointTestLevel::OnDied);
}

void CheckpointTestLevel::OnDied() {
    // The delayed call holds its own Ref, so it does nothing if the detector is destroyed during
    // the wait.
    const engine::Ref<DangerZoneDetector> detector = _detector;
    Invoke(
        "respawn",
        [detector] {
            if (DangerZoneDetector* d = detector.Get()) d->Alive();
        },
        _respawnDelay);
}

}  // namespace game
