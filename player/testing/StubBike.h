#pragma once
// A bike for the presentation and camera tests that holds whatever state the test gives it: it neither drives nor
// falls, and fetches nothing when created (give it a Rigidbody and a BikeStatsComponent for speed readings).
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "player/bike/BikeController.h"
#include "player/bike/BikeStatsComponent.h"

namespace game::testing {

class StubBike : public BikeController {
public:
    void Awake() override {
        _rb = GetComponent<engine::Rigidbody>();
        _stats = GetComponent<BikeStatsComponent>();
    }
    void Update() override {}
    void FixedUpdate() override {}
    /// Grounded state, world move and body velocity as the next frames see them.
    void Hold(bool grounded, engine::Vector3 move, engine::Vector3 velocity) {
        SetIsGrounded(grounded);
        _move = move;
        if (engine::Rigidbody* body = Rigidbody()) body->SetVelocity(velocity);
    }
};

}  // namespace game::testing
