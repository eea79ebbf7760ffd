/*
 * Keeps the ordered list of flags and turns a reached flag into run progress. A flag's onReached
 * leads to UpdateProgress, which marks the lower flags and then raises onUpdateProgress for
 * listeners that read CurrentProgress.
 */
#include "modes/checkpoints/CheckpointsManager.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace game {

FW_REGISTER_COMPONENT(CheckpointsManager)

void CheckpointsManager::SetupCheckpoints(const std::vector<engine::Ref<Checkpoint>>& checkpoints) {
    // Comes before the list is replaced, while the old flags can still be found. Otherwise they
    // would go on reporting here, and a flag set up twice would report twice.
    Unbind();
    if (checkpoints.empty()) {
        _checkpoints.clear();
        engine::Debug::LogError(EMPTY_SETUP_ERROR);
        return;
    }
    _checkpoints = checkpoints;
    for (size_t i = 0; i < _checkpoints.size(); ++i)
        if (Checkpoint* checkpoint = _checkpoints[i].Get()) {
            checkpoint->SetNumber(int(i) + 1);
            checkpoint->onReached.Add(this, &CheckpointsManager::UpdateProgress);
        }
}

Checkpoint* CheckpointsManager::GetChecpoint(int number) const {
    if (number < 1 || number > Count()) return nullptr;
    return _checkpoints[size_t(number) - 1].Get();
}

Checkpoint* CheckpointsManager::FirstCheckpoint() const {
    return _checkpoints.empty() ? nullptr : _checkpoints.front().Get();
}

Checkpoint* CheckpointsManager::LastCheckpoint() const {
    return _checkpoints.empty() ? nullptr : _checkpoints.back().Get();
}

float CheckpointsManager::CurrentProgress() const {
    if (_checkpoints.empty()) return 0;
    for (size_t i = 0; i < _checkpoints.size(); ++i) {
        const Checkpoint* checkpoint = _checkpoints[i].Get();
        // Stops at the first gap: with flags 1, 2 and 4 of 8 reached the result is 2 / 8 = 0.25. A
        // missing flag counts as not reached.
        if (!checkpoint || !checkpoint->IsReached()) return float(i) / float(_checkpoints.size());
    }
    return 1;
}

void CheckpointsManager::UpdateProgress(int number) {
    if (_checkpoints.empty()) return;
    // A number above the count marks the whole list. Zero or less marks nothing, yet the event is
    // still raised.
    const int last = std::min(number, Count());
    for (int i = 0; i < last; ++i)
        if (Checkpoint* checkpoint = _checkpoints[size_t(i)].Get(); checkpoint && !checkpoint->IsReached())
            checkpoint->SetReached();
    onUpdateProgress.Invoke();
}

void CheckpointsManager::OnDestroy() {
    Unbind();
}

void CheckpointsManager::Unbind() {
    for (const engine::Ref<Checkpoint>& ref : _checkpoints)
        if (Checkpoint* checkpoint = ref.Get()) checkpoint->onReached.Remove(this, &CheckpointsManager::UpdateProgress);
}

}  // namespace game
