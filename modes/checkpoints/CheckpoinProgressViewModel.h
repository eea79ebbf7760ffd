#pragma once
// Feeds the progress view. In checkpoint mode it shows the manager's progress at start and after every change,
// with the slider tweened. In distance mode it shows every frame how far the player has come along Z from where
// it stood at start toward the last checkpoint, with the slider set directly.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/CheckpointProgressView.h"
#include "modes/checkpoints/CheckpointsManager.h"

namespace game {

class CheckpoinProgressViewModel : public engine::Component {
    ENGINE_COMPONENT(CheckpoinProgressViewModel)

public:
    /// The share of the way from `startPos` to `endPos` that `position` covers, clamped to 0..1; 1 when the start
    /// already lies at the end.
    static float DistanceProgress(float position, float startPos, float endPos);

    ///@name Lifecycle
    /// Binds to the manager (checkpoint mode) or takes the player and the two ends (distance mode); shows once.
    void Start() override;
    /// Distance mode: shows the player's progress.
    void Update() override;

private:
    void ShowCheckpointProgress();
    void ShowDistanceProgress();

    bool _checkpointProgress = true;
    engine::Ref<CheckpointProgressView> _view;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<engine::Transform> _player;
    float _endPos = 0;
    float _startPos = 0;
};

}  // namespace game
