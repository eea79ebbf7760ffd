#pragma once
// Makes a bike model ride: the crank, pedals and wheels turn, the handlebar steers, the lean frame leans into turns
// and its parent turns for a back flip on big launches. Sits on the root of every bike model and only reads the
// bike's state; the model's BikeSkinComponent binds it to the vehicle's BikeController each time the model is
// installed.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class BikeController;

class BikeAnimation : public engine::Component {
    ENGINE_COMPONENT(BikeAnimation)

public:
    /// Binds the model to the bike it rides on; throws an argument error ("bikeController") for none.
    void Initialize(BikeController* bikeController);

    /// The bike bound last (null before the first Initialize or once it is gone).
    BikeController* BoundBike() const { return _bikeController.Get(); }

    ///@name State (degrees)
    float CrankAngle() const { return _crankAngle; }
    float SteeringAngle() const { return _currentSteeringAngle; }
    float WheelAngle() const { return _wheelAngle; }
    float LeanAngle() const { return _layingammount; }
    /// True while a back flip runs.
    bool IsFlipping() const;

    /// One frame of the ride.
    void Update() override;

private:
    ///@name Parts (each optional)
    engine::Ref<engine::Transform> _crank;
    engine::Ref<engine::Transform> _lPedal;
    engine::Ref<engine::Transform> _rPedal;
    engine::Ref<engine::Transform> _handlebar;
    engine::Ref<engine::Transform> _backWheel;
    engine::Ref<engine::Transform> _frontWheel;
    std::vector<engine::Ref<engine::Transform>> _wheels;
    engine::Ref<engine::Transform> _bicycleTransform;

    ///@name Tuning
    float _pedalingSpeed = 0;  ///< degrees per second at speed percentage 1
    int32_t _maxSteerAngle = 0;
    float _turnSmoothing = 0;  ///< per second
    float _leanSmoothing = 0;  ///< per second
    float _maxLayingAngle = 0;
    float _speedFactorFromMaxSpeedPercentage = 0;

    engine::Ref<BikeController> _bikeController;
    float _crankAngle = 0;
    float _currentSteeringAngle = 0;
    float _wheelAngle = 0;
    float _layingammount = 0;
    RuntimeOnly<engine::Tween> _backFlipTween;
};

}  // namespace game
