#pragma once
// A level's checkpoints in run order: numbers them, marks the passed ones and computes the run's progress. The
// level bootstrap hands it the checkpoints of the level template; the player's CheckpointInteractor finds
// checkpoints by number through it. Reaching checkpoint n counts every lower checkpoint as passed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/Checkpoint.h"

namespace game {

class CheckpointsManager : public engine::Component {
    ENGINE_COMPONENT(CheckpointsManager)

public:
    /// Logged when SetupCheckpoints gets nothing.
    static constexpr const char* EMPTY_SETUP_ERROR = "CheckpointsManager.SetupCheckpoints called with empty array.";

    /// Raised after every UpdateProgress.
    engine::Event<> onUpdateProgress;

    /// Lets go of the checkpoints set up before; numbers the new ones 1..n and follows their onReached. An empty
    /// list is logged and leaves the manager empty.
    void SetupCheckpoints(const std::vector<engine::Ref<Checkpoint>>& checkpoints);
    /// The checkpoint of that number; null below 1, above the count or with nothing set up.
    Checkpoint* GetChecpoint(int number) const;
    Checkpoint* FirstCheckpoint() const;
    Checkpoint* LastCheckpoint() const;
    int Count() const { return int(_checkpoints.size()); }
    /// The index of the first checkpoint not reached over the count: 0 with nothing set up, 1 when all are reached.
    float CurrentProgress() const;
    /// Marks checkpoints 1 to `number` reached (the reached look without animation for those that were not), then
    /// raises onUpdateProgress. Does nothing with nothing set up.
    void UpdateProgress(int number);

    /// Lets go of its checkpoints.
    void OnDestroy() override;

private:
    void Unbind();

    std::vector<engine::Ref<Checkpoint>> _checkpoints;
};

}  // namespace game
