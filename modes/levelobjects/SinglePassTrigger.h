#pragma once
// Base of obstacles that act once per passage of a runner (the bar grab): counts each runner's colliders inside
// and calls OnCharacterEnter for its first one and OnCharacterExit when its last one leaves. Any layer counts and
// nothing checks for runners that vanish inside: a subclass that keeps state per runner must allow for that.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "modes/levelobjects/RunnerOverlaps.h"
#include "player/bike/BikeController.h"

namespace game {

class SinglePassTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    /// The runner's first collider came in.
    virtual void OnCharacterEnter(BikeController* character) = 0;
    /// The runner's last collider left.
    virtual void OnCharacterExit(BikeController* character) = 0;

    RunnerOverlaps _overlaps;
};

}  // namespace game
