/*
 * Drives a bike's rigid body from stick and jump button. Update reads the input each frame, checks
 * the ground and starts jumps; FixedUpdate turns the stored move and target rotation into an
 * upright torque and a driving force. Both stop while updateEnabled is false, whereas the movement
 * lock only cuts the stick. Jumps, pushes and some outside forces clear _floating for a time,
 * which makes the ground check fail until a routine sets it again.
 */
#include "player/bike/BikeController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/input/IInputService.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bike/BikeStatsComponent.h"

namespace game {

FW_REGISTER_COMPONENT(BikeController, FW_FIELD(_cameraTransform), FW_FIELD(_uprightJointSpringStrenth),
                      FW_FIELD(_uprightJointSpringDamper), FW_FIELD(_uprightJointTargetOffsetAngle),
                      FW_FIELD(_maxAccelForce), FW_FIELD(_forceScale), FW_FIELD(_groundCheckPoints),
                      FW_FIELD(_environmentLayer), FW_FIELD(_coyoteTime), FW_FIELD(_jumpBufferTime),
                      FW_FIELD(_jumpSound))

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kMaxAngularVelocity = 14.0f;
constexpr float kGroundRayLength = 0.4f;
constexpr float kGroundSphereRadius = 0.1f;
constexpr float kFloatingDelay = 0.2f;
constexpr float kPushPause = 1.0f;
// Compared with a squared length, so moves shorter than 0.00001 count as none.
constexpr float kZeroMoveSqr = 1e-10f;

bool IsZero(const Vector3& v) {
    return v.SqrMagnitude() < kZeroMoveSqr;
}

// The yaw of a rotation alone: pitch and roll dropped.
Quaternion HeadingOf(const Quaternion& rotation) {
    return Quaternion::Euler(0, rotation.EulerAngles().y, 0);
}

}  // namespace

// A missing part is logged and the component stays alive, so the other methods check for null. The
// input service may be absent without a message; the bike then gets no stick or jump input.
void BikeController::Awake() {
    _rb = GetComponent<engine::Rigidbody>();
    _stats = GetComponent<BikeStatsComponent>();
    if (ServiceLocator::HasService<IInputService>()) _inputService = &ServiceLocator::GetService<IInputService>();
    if (engine::Rigidbody* rb = _rb.Get())
        rb->SetMaxAngularVelocity(kMaxAngularVelocity);
    else
        engine::Debug::LogError("BikeController: no Rigidbody on the bike; it will not move", this);
    if (!_stats) engine::Debug::LogError("BikeController: no BikeStatsComponent on the bike; it will not move", this);
}

// Drops the move, goal speed and buffered jump of an earlier run and takes the present rotation as
// target, so the bike does not turn toward an old heading.
void BikeController::OnEnable() {
    _jumpBufferCounter = 0;
    _move = Vector3::zero();
    m_goalVel = Vector3::zero();
    if (engine::Rigidbody* rb = _rb.Get()) _uprightJointTargetRotation = rb->GetRotation();
}

void BikeController::OnDisable() {
    // Set here directly, so a bike disabled during the delay does not come back unable to find the
    // ground.
    _floating = true;
    _floatingEnableCoroutine = {};
}

void BikeController::LockMovement(bool locked) {
    _lockMovement = locked;
    // While locked, FixedUpdate overwrites this target with the body's rotation. It matters on
    // unlocking: the bike rights itself at its present yaw instead of keeping a pitch or roll
    // gained meanwhile.
    if (engine::Rigidbody* rb = _rb.Get()) _uprightJointTargetRotation = HeadingOf(rb->GetRotation());
}

void BikeController::LockJumping(bool locked) {
    _lockJumping = locked;
    // Drops a press buffered before the call. A button still held after unlocking fills the buffer
    // again in the next Update.
    _jumpBufferCounter = 0;
}

void BikeController::ResetMultipliers() {
    _speedMultiplier = 1;
    _jumpMultiplier = 1;
}

void BikeController::ApplyExternalForce(bool disableFloating, const Vector3& force, engine::ForceMode mode,
                                        bool resetVerticalVelocity) {
    if (disableFloating) DisableFloating();
    // Uses up the grace period, so a launched bike cannot add a late jump in the air.
    if (resetVerticalVelocity) _coyoteTimeCounter = 0;
    engine::Rigidbody* rb = _rb.Get();
    if (!rb) return;
    if (resetVerticalVelocity) {
        Vector3 velocity = rb->GetVelocity();
        // Only a fall is cancelled: -3 becomes 0, while +2 is kept and the force adds to it.
        if (velocity.y < 0) {
            velocity.y = 0;
            rb->SetVelocity(velocity);
        }
    }
    rb->AddForce(force, mode);
}

void BikeController::Push(const Vector3& force) {
    _floating = false;
    // Also stops FixedUpdate, whose driving force would otherwise brake the push away.
    updateEnabled = false;
    if (engine::Rigidbody* rb = _rb.Get()) rb->AddForce(force, engine::ForceMode::Impulse);
    StartRoutine(RestoreControlAfterPush());
    onPushed.Invoke();
}

engine::Routine BikeController::RestoreControlAfterPush() {
    co_await engine::WaitForSeconds(kPushPause);
    _floating = true;
    updateEnabled = true;
}

void BikeController::DisableFloating() {
    _floating = false;
    // The delay restarts with each call: a second one 0.1 s after the first brings floating back
    // at 0.3 s, not 0.2 s. Without the stop, the older routine would end it early.
    if (_floatingEnableCoroutine) StopRoutine(_floatingEnableCoroutine);
    _floatingEnableCoroutine = StartRoutine(EnableFloatingAfterDelay());
}

engine::Routine BikeController::EnableFloatingAfterDelay() {
    co_await engine::WaitForSeconds(kFloatingDelay);
    _floating = true;
    _floatingEnableCoroutine = {};
}

// Horizontal speed only, so a falling bike does not read as fast: (3, -20, 4) gives 5.
float BikeController::CurrentSpeed() const {
    const engine::Rigidbody* rb = _rb.Get();
    if (!rb) return 0;
    const Vector3 velocity = rb->GetVelocity();
    return std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
}

float BikeController::GetSpeedPercentageDenominator() const {
    const BikeStatsComponent* stats = _stats.Get();
    if (!stats) return 0;
    return stats->SpeedPercentageDenominator() > 0 ? stats->SpeedPercentageDenominator() : stats->MaxSpeed();
}

float BikeController::MaxHorizontalSpeedPercentage() const {
    // A zero max speed would send infinity to the camera, the sounds and the ramps: read it as standing still.
    const float denominator = GetSpeedPercentageDenominator();
    // Not capped at 1: a boosted bike at 15 over a denominator of 10 gives 1.5.
    return denominator > 0 ? CurrentSpeed() / denominator : 0;
}

void BikeController::CheckGrounded() {
    // Just after a take-off the check points are still close to the ground; without this the grace
    // period would refill and allow a second jump.
    if (!_floating) {
        _isGrounded = false;
        return;
    }
    for (const engine::Ref<engine::Transform>& pointRef : _groundCheckPoints) {
        const engine::Transform* point = pointRef.Get();
        if (!point) continue;
        const Vector3 origin = point->GetPosition();
        // The sphere finds ground beside the thin ray, such as an edge the ray passes. One point
        // that touches is enough.
        if (engine::Physics::Raycast(origin, Vector3::down(), kGroundRayLength, _environmentLayer) ||
            engine::Physics::OverlapSphereNonAlloc(origin + Vector3::down() * kGroundRayLength, kGroundSphereRadius,
                                                   _overlapColliders, _environmentLayer) > 0) {
            _isGrounded = true;
            return;
        }
    }
    _isGrounded = false;
}

void BikeController::SetMove(const Vector3& move) {
    _move = move;
    // Without input the last target stays, so the bike keeps its heading when the stick is let go.
    if (!IsZero(_move)) _uprightJointTargetRotation = Quaternion::LookRotation(_move, Vector3::up());
}

void BikeController::Update() {
    if (!updateEnabled) return;
    CheckGrounded();

    Vector3 move = Vector3::zero();
    if (!_lockMovement && _inputService) {
        const engine::Vector2 input = _inputService->InputVector();
        move = Vector3(input.x, 0, input.y);
    }
    if (!IsZero(move)) {
        // Stick input is relative to where the camera looks, on the ground plane.
        if (const engine::Transform* camera = _cameraTransform.Get()) move = HeadingOf(camera->GetRotation()) * move;
        // Limits a diagonal (1, 1) of length 1.41 to full speed, but leaves a half-tilted stick at
        // half.
        if (move.Magnitude() > 1) move = move.Normalized();
    }
    SetMove(move);

    const float dt = engine::Time::deltaTime();
    _coyoteTimeCounter = _isGrounded ? _coyoteTime : _coyoteTimeCounter - dt;
    const bool jumpHeld = _inputService && _inputService->JumpButton();
    // Refilled for as long as the button is held, so a press shortly before landing still jumps.
    // While jumping is locked it only runs down.
    _jumpBufferCounter = _lockJumping || !jumpHeld ? _jumpBufferCounter - dt : _jumpBufferTime;

    if (_coyoteTimeCounter > 0 && _jumpBufferCounter > 0) {
        // Both are used up by one jump. A held button refills the buffer at once, but the grace
        // period waits for the ground check, which Jump turns off for 0.2 s.
        _coyoteTimeCounter = 0;
        _jumpBufferCounter = 0;
        const BikeStatsComponent* stats = _stats.Get();
        Jump((stats ? stats->JumpHeight() : 0) * _jumpMultiplier);
    }
}

void BikeController::Jump(float height) {
    engine::Rigidbody* rb = _rb.Get();
    if (!rb) return;
    Vector3 velocity = rb->GetVelocity();
    if (velocity.y < 0) {
        velocity.y = 0;
        rb->SetVelocity(velocity);
    }
    // The upward speed that reaches `height` under gravity; a negative height (a negative multiplier) lifts
    // nothing instead of giving the body a NaN impulse.
    const float lift = -2.0f * engine::Physics::gravity().y * height;
    // With gravity -10 and height 1.8 the lift is 36 and the added speed 6; the mass factor makes
    // that the same for light and heavy bikes. A bike already rising goes higher, as its speed is
    // kept.
    rb->AddForce(Vector3::up() * (std::sqrt(std::max(lift, 0.0f)) * rb->GetMass()), engine::ForceMode::Impulse);
    DisableFloating();
    if (engine::AudioSource* sound = _jumpSound.Get()) {
        sound->SetPitch(engine::Random::Range(0.9f, 1.1f));
        sound->Play();
    }
    onJump.Invoke();
}

void BikeController::FixedUpdate() {
    if (!updateEnabled) return;
    engine::Rigidbody* rb = _rb.Get();
    const BikeStatsComponent* stats = _stats.Get();
    if (!rb || !stats) return;
    const float dt = engine::Time::fixedDeltaTime();

    // The target follows the body, so the spring does not pull a locked bike back to an earlier
    // heading.
    if (_lockMovement) _uprightJointTargetRotation = rb->GetRotation();

    // Upright torque: a spring toward the target along the shorter arc, damped by the spin.
    const Quaternion goal =
        _uprightJointTargetRotation * Quaternion::AngleAxis(_uprightJointTargetOffsetAngle, Vector3::right());
    Quaternion current = GetTransform()->GetRotation();
    // A quaternion and its negative are the same rotation; flipping the sign keeps the spring from
    // turning the long way round.
    if (Quaternion::Dot(goal, current) < 0) current = Quaternion(-current.x, -current.y, -current.z, -current.w);
    float angle = 0;
    Vector3 axis;
    (goal * Quaternion::Inverse(current)).ToAngleAxis(angle, axis);
    axis = axis.Normalized();
    rb->AddTorque(axis * (angle * engine::Mathf::Deg2Rad * _uprightJointSpringStrenth) -
                  rb->GetAngularVelocity() * _uprightJointSpringDamper);

    // Driving force: the goal velocity ramps toward the target, the body is pushed toward the goal velocity.
    const float dot = Vector3::Dot(_move, m_goalVel.Normalized());
    // The dot is 1 at full stick along the goal velocity and -1 against it, so the curve can give
    // reversing a different acceleration.
    float accel = stats->Acceleration() * stats->AccelerationFactorFromDot().Evaluate(dot);
    // A bike already faster than its max speed (a booster, a slope) keeps its speed while steered along.
    const float speed = std::max(CurrentSpeed(), stats->MaxSpeed());
    if (_isGrounded && IsZero(_move)) accel *= 3;  // brakes harder than it speeds up
    const Vector3 target = _move * speed * _speedMultiplier;
    m_goalVel = Vector3::MoveTowards(m_goalVel, target, accel * dt);
    const float r = engine::Mathf::Clamp01(stats->Responsiveness());
    // Responsiveness skips part of the ramp: with goal 2, target 10 and r 0.5 the goal becomes 6;
    // r 1 jumps straight to the target.
    m_goalVel = m_goalVel + (target - m_goalVel) * r;

    // The acceleration that would close the whole gap in one step; the limit below decides how
    // much of it is applied.
    Vector3 needed = (m_goalVel - Vector3::Scale(rb->GetVelocity(), _forceScale)) / dt;
    const float plainLimit = _maxAccelForce * stats->MaxAccelerationForceFactorFromDot().Evaluate(dot);
    // Rises from the plain limit at r 0 to practically none at r 1, so a fully responsive bike is
    // not held back by the force cap.
    const float limit = plainLimit + (std::numeric_limits<float>::max() - plainLimit) * r;
    needed = Vector3::ClampMagnitude(needed, limit);
    // The scale is applied to the measured velocity and again to the force, so an axis scaled to 0
    // is neither braked nor pushed.
    rb->AddForce(Vector3::Scale(needed * rb->GetMass(), _forceScale));
}

}  // namespace game
