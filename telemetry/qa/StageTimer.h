#pragma once
// Logs how long each stage took: at each new checkpoint the seconds since the previous one or the last death.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class CheckpointInteractor;
class DangerZoneDetector;

class StageTimer : public engine::Component {
    ENGINE_COMPONENT(StageTimer)

public:
    void Start() override;
    void Update() override;

private:
    void OnNewCheckpoint(int checkpoint);
    void OnDied();

    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<DangerZoneDetector> _deathController;
    RuntimeOnly<float> _timer{0.0f};
};

}  // namespace game
