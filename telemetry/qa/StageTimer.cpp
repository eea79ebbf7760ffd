/*
 * Adds up frame time and logs the sum when a new checkpoint is reached; a checkpoint and a death
 * both set it back to zero. Start looks up both event sources in the scene and subscribes to those
 * it finds, so a scene without one of them still works.
 */
#include "telemetry/qa/StageTimer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

FW_REGISTER_COMPONENT(StageTimer)

void StageTimer::Start() {
    _checkpointInteractor = engine::GameObject::FindObjectOfType<CheckpointInteractor>();
    _deathController = engine::GameObject::FindObjectOfType<DangerZoneDetector>();
    if (CheckpointInteractor* checkpoints = _checkpointInteractor.Get())
        checkpoints->onNewCheckpoint.Add(this, &StageTimer::OnNewCheckpoint);
    if (DangerZoneDetector* deaths = _deathController.Get()) deaths->onDied.Add(this, &StageTimer::OnDied);
}

void StageTimer::Update() {
    *_timer += engine::Time::deltaTime();
}

void StageTimer::OnNewCheckpoint(int checkpoint) {
    // A new checkpoint ends the stage before it: reaching checkpoint 3 logs the time as stage 2.
    engine::Debug::Log(engine::Format("{0} stage: {1} sec", checkpoint - 1, *_timer));
    *_timer = 0.0f;
}

void StageTimer::OnDied() {
    *_timer = 0.0f;
}

}  // namespace game
