#pragma once
// Once the level's last checkpoint is reached, points from the rider to the first gate: turned about the vertical
// only, shrinking within a few units of the gate, carried along at the rider's position. Stays hidden when there
// is no gate to point at.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/worlds/GateGenerator.h"

namespace game {

class TutorialArrow : public engine::Component {
    ENGINE_COMPONENT(TutorialArrow)

public:
    /// Largest uniform scale of the arrow.
    static constexpr float MAX_SCALE = 0.6f;
    /// Squared distance over this gives the scale.
    static constexpr float SCALE_DIVISOR = 15;

    /// The uniform scale at squared distance `sqrDistance` from the target.
    static float ScaleFor(float sqrDistance);

    ///@name Lifecycle
    /// Follows the last checkpoint and hides the arrow.
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    /// Shows the arrow toward the first gate (nothing when there is none).
    void Enable(int number);
    void SetTarget(engine::Transform* target);

private:
    /// Takes the registered rider when none is set.
    void FindPlayer();

    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<GateGenerator> _gateGenerator;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _target;
    engine::Ref<Checkpoint> _last;
    engine::EventToken _reachedToken{};
};

}  // namespace game
