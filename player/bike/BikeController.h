#pragma once
// Drives one bike: a single rigid body kept upright by a spring-damper torque and pushed toward a goal velocity by
// a bounded force, while its Wheels hold it at ride height. Every runner has one, the player's bike and every
// bot's. All quantities are in world space, metres and seconds.
//
// Each frame (Update) turns the input service's movement vector, turned by the camera's heading, and the jump
// button into the move, the upright target and the coyote and jump-buffer counters, and jumps when both counters
// run. Each physics step (FixedUpdate, before the world steps) adds the upright torque and the driving force.
// The bots' subclass replaces the frame step with its own move and jump and runs only the grounded test there;
// the physics step, the wheels and the operations below are shared.
//
// Other features act on a bike only through the operations: lock steering or jumping, scale speed or jump, add
// a force, push it back, or switch both steps off with `updateEnabled` (the body is then left to the physics).
// The root object also carries the Rigidbody and the BikeStatsComponent; both are fetched when it is created.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class AudioSource;
class Collider;
class Transform;
}  // namespace engine

namespace game {

class BikeStatsComponent;
class IInputService;

class BikeController : public engine::Component {
    ENGINE_COMPONENT(BikeController)

public:
    ///@name Switches and events
    /// While false neither step does anything and the body is left to the physics.
    bool updateEnabled = true;
    /// Raised after every jump.
    engine::Event<> onJump;
    /// Raised after every push.
    engine::Event<> onPushed;

    ///@name Operations for other features
    /// Stores the lock and aims the upright target at the body's current heading (yaw only). While locked the
    /// move is zero and the upright target follows the body, so only the damping acts.
    void LockMovement(bool locked);
    /// Stores the lock and drops a buffered jump; while locked the jump button does not buffer.
    void LockJumping(bool locked);
    /// Scales the target speed; 1 is neutral, any value is kept.
    void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }
    float GetSpeedMultiplier() const { return _speedMultiplier; }
    /// Scales the jump height; 1 is neutral, any value is kept (a negative height jumps with no lift).
    void SetJumpMultiplier(float multiplier) { _jumpMultiplier = multiplier; }
    float GetJumpMultiplier() const { return _jumpMultiplier; }
    /// Both multipliers back to 1.
    void ResetMultipliers();
    /// Optionally ends floating, optionally clears the coyote time and a downward velocity (an upward one stays),
    /// then adds `force` to the body in `mode`. For flight, cannons, fans, boosters and trampolines.
    void ApplyExternalForce(bool disableFloating, const engine::Vector3& force, engine::ForceMode mode,
                            bool resetVerticalVelocity);
    /// Knocks the bike away with an impulse: wheels and both steps off for 1 s of scaled time, then back on
    /// (a second push meanwhile does not extend the pause). Raises onPushed.
    void Push(const engine::Vector3& force);

    ///@name State
    /// True while the wheels' ride springs and the grounded test act; off for 0.2 s after a jump.
    bool Floating() const { return _floating; }
    /// The result of the last grounded test.
    bool IsGrounded() const { return _isGrounded; }
    /// The bike's body.
    engine::Rigidbody* Rigidbody() const { return _rb.Get(); }
    /// The world-space move: horizontal, length at most 1.
    engine::Vector3 MoveDir() const { return _move; }
    /// Horizontal speed over the speed denominator (the stats' one when above 0, else the max speed): 1 at max
    /// speed, 0 when the denominator is not above 0.
    float MaxHorizontalSpeedPercentage() const;

    ///@name Lifecycle
    /// Fetches the body, the stats and the input service; caps the body's spin at 14 rad/s.
    void Awake() override;
    /// Starts from rest: no move, no goal velocity, no buffered jump, upright target = current rotation.
    void OnEnable() override;
    /// Floating back on.
    void OnDisable() override;
    /// The frame step: grounded test, move and heading from the input, coyote and buffer counters, the jump.
    void Update() override;
    /// The physics step: upright torque and driving force.
    void FixedUpdate() override;

protected:
    ///@name For this class and the bots' subclass
    /// Probes each ground check point (a 0.4 m ray down, then a 0.1 m sphere at its end) against the environment
    /// layers; never grounded while not floating. Allocates nothing.
    void CheckGrounded();
    /// Floating off now and back on 0.2 s (scaled) after the last call.
    void DisableFloating();
    /// Horizontal speed of the body.
    float CurrentSpeed() const;
    void SetFloating(bool floating) { _floating = floating; }
    void SetIsGrounded(bool grounded) { _isGrounded = grounded; }
    /// Makes `move` the bike's move and, when it is not zero, turns the upright target along it.
    void SetMove(const engine::Vector3& move);
    /// The jump itself: a fall is stopped, the upward impulse that reaches `height` is added, floating goes off,
    /// the jump sound plays and onJump is raised. The counters are the caller's.
    void Jump(float height);

    ///@name Set on the template
    engine::Ref<engine::Transform> _cameraTransform;
    float _uprightJointSpringStrenth = 0;
    float _uprightJointSpringDamper = 0;
    float _uprightJointTargetOffsetAngle = 0;
    float _maxAccelForce = 0;
    engine::Vector3 _forceScale{1, 0, 1};
    std::vector<engine::Ref<engine::Transform>> _groundCheckPoints;
    engine::LayerMask _environmentLayer;
    float _coyoteTime = 0;
    float _jumpBufferTime = 0;
    engine::Ref<engine::AudioSource> _jumpSound;

    ///@name Run-time state
    engine::Vector3 _move;
    engine::Vector3 m_goalVel;
    engine::Quaternion _uprightJointTargetRotation = engine::Quaternion::identity();
    float _coyoteTimeCounter = 0;
    float _jumpBufferCounter = 0;
    bool _lockMovement = false;
    bool _lockJumping = false;
    float _speedMultiplier = 1;
    float _jumpMultiplier = 1;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<BikeStatsComponent> _stats;
    IInputService* _inputService = nullptr;  // a service: lives for the whole run

private:
    /// The stats' speed-percentage denominator when above 0, else the max speed.
    float GetSpeedPercentageDenominator() const;
    engine::Routine EnableFloatingAfterDelay();
    engine::Routine RestoreControlAfterPush();

    bool _floating = true;
    bool _isGrounded = false;
    std::array<engine::Ref<engine::Collider>, 1> _overlapColliders;
    engine::RoutineHandle _floatingEnableCoroutine;
};

}  // namespace game
