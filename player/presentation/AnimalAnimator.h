#pragma once
// Drives the animator of an animal-shaped bike model from the bike's grounded state and speed. Optional on a bike
// model; its BikeSkinComponent binds it to the vehicle's BikeController when the model is installed.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class BikeController;

class AnimalAnimator : public engine::Component {
    ENGINE_COMPONENT(AnimalAnimator)

public:
    ///@name Animator parameters
    static constexpr const char* IS_GROUNDED = "IsGrounded";
    static constexpr const char* MAX_SPEED_PERCENTAGE = "MaxSpeedPercentage";

    /// Binds the model to the bike it rides on; throws an argument error ("bikeController") for none.
    void Initialize(BikeController* bikeController);

    /// The bike bound last (null before the first Initialize or once it is gone).
    BikeController* BoundBike() const { return _bikeController.Get(); }

    /// Sends the grounded state and the speed to the animator.
    void Update() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<BikeController> _bikeController;
};

}  // namespace game
