#pragma once
// Tells the rider's animator when the bike leaves or touches the ground. Sits on the vehicle, so it outlives model
// swaps; it sends only on a change, so a rider installed in between hears of it at the next change.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class BikeController;
class SkinChangeController;

class PlayerAnimator : public engine::Component {
    ENGINE_COMPONENT(PlayerAnimator)

public:
    /// Animator parameter.
    static constexpr const char* IS_GROUNDED = "IsGrounded";

    void Update() override;

private:
    engine::Ref<SkinChangeController> _skinChangeController;
    engine::Ref<BikeController> _bikeController;
    bool _isGrounded = false;
};

}  // namespace game
