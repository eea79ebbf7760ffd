/*
 * Turns the run's state into a 0..1 value for the progress view, in one of two modes fixed by
 * `_checkpointProgress`. Checkpoint mode is driven by the manager's onUpdateProgress, distance
 * mode by Update. Distance mode reads both ends once in Start, so the manager needs its
 * checkpoints by then.
 */
#include "modes/checkpoints/CheckpoinProgressViewModel.h"

#include "engine/math/Mathf.h"
#include "framework/startup/ServiceLocator.h"
#include "player/registry/PlayerService.h"

namespace game {

FW_REGISTER_COMPONENT(CheckpoinProgressViewModel, FW_FIELD(_checkpointProgress), FW_FIELD(_view),
                      FW_FIELD(_checkpointsManager))

float CheckpoinProgressViewModel::DistanceProgress(float position, float startPos, float endPos) {
    // A start at the last checkpoint's depth has no way left to go.
    if (endPos == startPos) return 1;
    // From 10 to 30, position 15 gives 5 / 20 = 0.25. A run toward lower Z works too, since both
    // differences change sign.
    return engine::Mathf::Clamp01((position - startPos) / (endPos - startPos));
}

void CheckpoinProgressViewModel::Start() {
    CheckpointsManager* manager = _checkpointsManager.Get();
    if (_checkpointProgress) {
        if (manager) manager->onUpdateProgress.Add(this, &CheckpoinProgressViewModel::ShowCheckpointProgress);
        // Shows the progress made before the subscription, for which no event will come.
        ShowCheckpointProgress();
        return;
    }
    if (ServiceLocator::HasService<PlayerService>())
        _player = ServiceLocator::GetService<PlayerService>().PlayerTransform();
    if (engine::Transform* player = _player.Get()) _startPos = player->GetPosition().z;
    const Checkpoint* last = manager ? manager->LastCheckpoint() : nullptr;
    // Without a last checkpoint the end equals the start, so DistanceProgress gives 1 and the view
    // shows a full bar.
    _endPos = last ? last->GetTransform()->GetPosition().z : _startPos;
    ShowDistanceProgress();
}

void CheckpoinProgressViewModel::Update() {
    if (!_checkpointProgress) ShowDistanceProgress();
}

void CheckpoinProgressViewModel::ShowCheckpointProgress() {
    const CheckpointsManager* manager = _checkpointsManager.Get();
    const float progress = manager ? manager->CurrentProgress() : 0.0f;
    if (CheckpointProgressView* view = _view.Get()) view->SetProgress(engine::Mathf::Clamp01(progress), true);
}

void CheckpoinProgressViewModel::ShowDistanceProgress() {
    const engine::Transform* player = _player.Get();
    CheckpointProgressView* view = _view.Get();
    if (!player || !view) return;
    view->SetProgress(DistanceProgress(player->GetPosition().z, _startPos, _endPos), false);
}

}  // namespace game
