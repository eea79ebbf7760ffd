#pragma once
// A joint that lets the body turn only about `axis` through `anchor` (doors, wheels, swinging bars), with optional
// angle limits, a spring toward a target angle and a motor. Angles are in degrees; a positive angle is the body
// turning about the axis as Quaternion::AngleAxis turns, relative to the connected body.
#include "engine/physics/Joint.h"

namespace engine {

/// Angle limits of a hinge, in degrees.
struct JointLimits {
    /// Lowest angle.
    float min = 0.0f;
    /// Highest angle.
    float max = 0.0f;
    /// How much the hinge bounces back at a limit (0-1).
    float bounciness = 0.0f;
};

/// A spring that pulls a hinge toward an angle.
struct JointSpring {
    /// Stiffness (N·m per radian).
    float spring = 0.0f;
    /// Damping (N·m per rad/s).
    float damper = 0.0f;
    /// The angle it pulls toward, in degrees.
    float targetPosition = 0.0f;
};

/// A motor that drives a hinge at a speed.
struct JointMotor {
    /// Speed it drives toward, in degrees per second.
    float targetVelocity = 0.0f;
    /// Largest torque it may use (N·m).
    float force = 0.0f;
};

class HingeJoint : public Joint {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint& other) = default;

    ///@name Limits, spring and motor
    bool GetUseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointLimits GetLimits() const { return limits_; }
    void SetLimits(const JointLimits& limits);
    bool GetUseSpring() const { return useSpring_; }
    void SetUseSpring(bool use) { useSpring_ = use; }
    JointSpring GetSpring() const { return spring_; }
    void SetSpring(const JointSpring& spring) { spring_ = spring; }
    bool GetUseMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor GetMotor() const { return motor_; }
    void SetMotor(const JointMotor& motor);

    ///@name State
    /// The current angle about the axis, in degrees, 0 where the joint was made.
    float GetAngle() const;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    /// The spring is a torque of its own, added before each step.
    void BeforeStep(float stepLength) override;

private:
    bool useLimits_ = false;
    bool useSpring_ = false;
    bool useMotor_ = false;
    JointLimits limits_;
    JointSpring spring_;
    JointMotor motor_;
};

}  // namespace engine
