#pragma once
// One ride through a tube: the bike, where it is on the path and which way it goes. Made and advanced by the
// TubeSplineController that owns the tube.
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class BikeController;

class TubeMovement {
public:
    TubeMovement(engine::GameObject* bike, engine::Rigidbody* rigidbody, BikeController* bikeController,
                 bool isMovingForward);

    engine::GameObject* Bike() const { return _bike.Get(); }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    BikeController* GetBikeController() const;

    /// Position on the path, 0 to 1.
    float SplinePercent = 0;
    /// From the start end toward the end end.
    bool IsMovingForward = true;
    /// The entry tween still runs; the ride does not advance.
    bool IsAnimating = true;
    /// Progress of the ride, 0 at its entry to 1 at its exit, whichever end it entered.
    float CurrentPercent() const { return IsMovingForward ? SplinePercent : 1 - SplinePercent; }

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<BikeController> _bikeController;
    engine::Ref<engine::GameObject> _bike;
};

}  // namespace game
