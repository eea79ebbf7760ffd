#pragma once
// One wheel of a bike: each physics step, while its bike floats, a ray down from the wheel finds the ground and a
// spring-damper along the wheel's down axis holds the body at ride height, and a sideways grip force takes out
// the wheel's slide. Over a trampoline the wheel does nothing, so the trampoline's own bounce acts alone.
// Sits on a child object of the bike; its right axis is the axle.
#include <array>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace game {

class BikeController;

class Wheel : public engine::Component {
    ENGINE_COMPONENT(Wheel)

public:
    /// Reach of the ground ray below the wheel (m).
    static constexpr float RAY_LENGTH = 1.3f;

    /// Adds the ride spring and the grip to the bike's body.
    void FixedUpdate() override;

private:
    engine::Ref<BikeController> _bikeController;
    /// Distance from the wheel to the ground the spring holds (m).
    float _rideHeight = 0.5f;
    /// Spring force per metre away from ride height (N/m).
    float _rideSpringStrength = 0;
    /// Damping force per m/s of compression speed (N·s/m).
    float _rideSpringDamper = 0;
    /// Mass whose sideways slide this wheel stops each step (kg).
    float _tireMass = 0;
    /// Grip factor by the slide: |right · direction of the wheel's velocity|, 0 rolling straight, 1 sliding.
    engine::AnimationCurve _gripFactorFromSpeed;
    engine::LayerMask _wheelRaycastLayer;
    engine::LayerMask _trampolineLayer;
    // One ray serves both masks: what lies under the wheel, nearest first. Made once, so a step allocates nothing.
    std::array<engine::RaycastHit, 4> _hits;
};

}  // namespace game
