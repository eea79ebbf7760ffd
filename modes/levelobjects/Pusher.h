#pragma once
// A bumper: a runner that runs into it is knocked straight back out, `_pushForce` along the contact normal,
// through BikeController.Push (the bike tumbles for a moment). A runner just pushed is left alone for 0.2 s, so
// its other colliders and the bounces of one hit do not push it again.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "modes/levelobjects/RunnerBlockSet.h"

namespace game {

class Pusher : public engine::Component {
    ENGINE_COMPONENT(Pusher)

public:
    /// Seconds (scaled) a pushed runner is left alone.
    static constexpr float BLOCK_TIME = 0.2f;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    float _pushForce = 0;
    RunnerBlockSet _collidedTransforms;
};

}  // namespace game
