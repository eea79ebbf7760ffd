/*
 * Starts a ride at its entry, position 0 going forward or 1 going backward, so that
 * CurrentPercent() begins at 0 either way.
 */
#include "player/tubes/TubeMovement.h"

#include "player/bike/BikeController.h"

namespace game {

TubeMovement::TubeMovement(engine::GameObject* bike, engine::Rigidbody* rigidbody, BikeController* bikeController,
                           bool isMovingForward)
    : SplinePercent(isMovingForward ? 0.0f : 1.0f),
      IsMovingForward(isMovingForward),
      _rigidbody(rigidbody),
      _bikeController(bikeController),
      _bike(bike) {}

// Defined here, where BikeController is a complete type; the header only declares it.
BikeController* TubeMovement::GetBikeController() const {
    return _bikeController.Get();
}

}  // namespace game
