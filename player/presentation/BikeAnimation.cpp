/*
 * Poses the parts of a bike model each frame from the state of the bike bound by Initialize.
 * Update first turns crank and pedals and finds the steering angle, then turns the wheels, starts
 * a flip if the launch is fast enough, and leans last, because the lean is worked out from the
 * smoothed steering. The angles are kept in fields and carried from frame to frame.
 */
#include "player/presentation/BikeAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(BikeAnimation, FW_FIELD(_crank), FW_FIELD(_lPedal), FW_FIELD(_rPedal), FW_FIELD(_handlebar),
                      FW_FIELD(_backWheel), FW_FIELD(_frontWheel), FW_FIELD(_wheels), FW_FIELD(_bicycleTransform),
                      FW_FIELD(_pedalingSpeed), FW_FIELD(_maxSteerAngle), FW_FIELD(_turnSmoothing),
                      FW_FIELD(_leanSmoothing), FW_FIELD(_maxLayingAngle), FW_FIELD(_speedFactorFromMaxSpeedPercentage))

namespace {

/// Launches faster than this (m/s upward) turn a back flip.
constexpr float kFlipVerticalSpeed = 35;
/// Below this body speed (m/s) the bike stands upright.
constexpr float kLeanMinSpeed = 1;
/// Steering within this many degrees of straight counts as riding straight.
constexpr float kLeanMinSteer = 0.5f;

// Sets y and z to 0, so it suits only parts that turn about their local x axis alone.
void SetLocalEuler(engine::Transform* part, float x) {
    if (part) part->SetLocalEulerAngles(engine::Vector3(x, 0, 0));
}

}  // namespace

void BikeAnimation::Initialize(BikeController* bikeController) {
    if (!bikeController) throw engine::ArgumentNullError("bikeController");
    _bikeController = bikeController;
}

bool BikeAnimation::IsFlipping() const {
    return _backFlipTween->IsActive();
}

void BikeAnimation::Update() {
    BikeController* bike = _bikeController.Get();
    if (!bike) return;
    const float dt = engine::Time::deltaTime();
    const float p = bike->MaxHorizontalSpeedPercentage();

    // Stays 0 in the air, so the handlebar eases back to straight.
    float steerTarget = 0;
    if (bike->IsGrounded()) {
        // Wrapped to stay below 360: 350 plus a step of 20 gives 10.
        _crankAngle = engine::Mathf::Repeat(_crankAngle + dt * _pedalingSpeed * p, 360.0f);
        SetLocalEuler(_crank.Get(), _crankAngle);
        // Counter-turned, so the pedals stay level as the crank goes round.
        SetLocalEuler(_lPedal.Get(), -_crankAngle);
        SetLocalEuler(_rPedal.Get(), -_crankAngle);
        const float maxSteer = float(_maxSteerAngle);
        steerTarget = std::clamp(
            engine::Vector3::SignedAngle(GetTransform()->GetForward(), bike->MoveDir(), engine::Vector3::up()),
            -maxSteer, maxSteer);
    }
    // Closes a share of the gap per frame: smoothing 5 at 0.02 s closes a tenth. The clamp stops a
    // long frame from overshooting the target.
    _currentSteeringAngle += (steerTarget - _currentSteeringAngle) * engine::Mathf::Clamp01(_turnSmoothing * dt);
    if (engine::Transform* bar = _handlebar.Get()) {
        // Only y is replaced; the model's own x and z tilt of the bar is kept.
        engine::Vector3 euler = bar->GetLocalEulerAngles();
        euler.y = _currentSteeringAngle;
        bar->SetLocalEulerAngles(euler);
    }

    // The wheels keep turning in the air.
    _wheelAngle = engine::Mathf::Repeat(_wheelAngle + _pedalingSpeed * dt * p, 360.0f);
    for (const auto& wheel : _wheels)
        SetLocalEuler(wheel.Get(), _wheelAngle);
    SetLocalEuler(_frontWheel.Get(), _wheelAngle);
    SetLocalEuler(_backWheel.Get(), _wheelAngle);

    engine::Transform* leanFrame = _bicycleTransform.Get();
    const engine::Rigidbody* body = bike->Rigidbody();
    const engine::Vector3 velocity = body ? body->GetVelocity() : engine::Vector3::zero();
    // The speed can stay above the limit for several frames, so a running flip blocks another. The
    // flip turns the parent while the lean is written to the child, so neither overwrites the
    // other.
    if (velocity.y > kFlipVerticalSpeed && !IsFlipping() && leanFrame && leanFrame->GetParent()) {
        // Added about the pivot's own x axis: a whole turn, which a turn to end angles would take as none.
        _backFlipTween = engine::DOLocalRotate(leanFrame->GetParent(), engine::Vector3(-360, 0, 0), 1.0f,
                                               engine::RotateMode::LocalAxisAdd)
                             .SetEase(engine::Ease::InOutQuad)
                             .SetDelay(0.1f)
                             .SetLink(GetGameObject());
    }

    float leanTarget = 0;
    // Also keeps the division below from dividing by a zero maximum. The lean has the opposite
    // sign to the steering: 10 of 40 degrees with a maximum lean of 20 gives -5.
    if (velocity.Magnitude() >= kLeanMinSpeed && std::fabs(_currentSteeringAngle) >= kLeanMinSteer &&
        _maxSteerAngle != 0)
        leanTarget = _maxLayingAngle * (-_currentSteeringAngle / float(_maxSteerAngle));
    // LerpAngle goes the shorter way round the circle.
    _layingammount = engine::Mathf::LerpAngle(_layingammount, leanTarget, engine::Mathf::Clamp01(_leanSmoothing * dt));
    if (leanFrame) {
        const engine::Vector3 euler = leanFrame->GetLocalEulerAngles();
        leanFrame->SetLocalEulerAngles(engine::Vector3(euler.x, euler.y, _layingammount));
    }
}

}  // namespace game
