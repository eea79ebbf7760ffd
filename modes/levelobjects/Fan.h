#pragma once
// A fan's air stream: while a runner is inside the volume it is pushed every physics step along the fan's forward
// axis by a steady force, optionally lifted off its wheels (`_disableFloating`, for updrafts). A runner counts as
// inside from its first collider in to its last one out; one destroyed or deactivated inside is dropped.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "modes/levelobjects/RunnerOverlaps.h"

namespace game {

class Fan : public engine::Component {
    ENGINE_COMPONENT(Fan)

public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void FixedUpdate() override;

    /// True while `runner` is blown.
    bool IsBlowing(const BikeController* runner) const { return _bikeControllers.Contains(runner); }

private:
    float _fanForce = 0;
    bool _disableFloating = false;
    RunnerOverlaps _bikeControllers;
};

}  // namespace game
