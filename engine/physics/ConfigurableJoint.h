#pragma once
// A joint with each of its six degrees of freedom (three moves along and three turns about the joint axes) locked,
// limited or free, and a spring drive per degree (the towed cart, custom ragdoll parts). The joint's X axis is
// `axis`, its Y axis `secondaryAxis`. Distances are in metres, angles in degrees.
#include "engine/physics/Joint.h"

namespace engine {

/// What a degree of freedom of a ConfigurableJoint may do.
enum class ConfigurableJointMotion {
    Locked,   ///< held at its start value
    Limited,  ///< free within the limits
    Free      ///< free
};

/// A spring drive of a ConfigurableJoint degree of freedom.
struct JointDrive {
    /// Stiffness pulling toward the target (N/m, or N·m per radian).
    float positionSpring = 0.0f;
    /// Damping of the motion (N per m/s, or N·m per rad/s).
    float positionDamper = 0.0f;
};

class ConfigurableJoint : public Joint {
public:
    ConfigurableJoint() = default;
    ConfigurableJoint(const ConfigurableJoint& other) = default;

    ///@name Axes
    /// The joint's Y axis, in the object's local space.
    Vector3 GetSecondaryAxis() const override { return secondaryAxis_; }
    void SetSecondaryAxis(const Vector3& axis);

    ///@name Motions
    ConfigurableJointMotion GetXMotion() const { return motion_[0]; }
    void SetXMotion(ConfigurableJointMotion motion) { SetMotion(0, motion); }
    ConfigurableJointMotion GetYMotion() const { return motion_[1]; }
    void SetYMotion(ConfigurableJointMotion motion) { SetMotion(1, motion); }
    ConfigurableJointMotion GetZMotion() const { return motion_[2]; }
    void SetZMotion(ConfigurableJointMotion motion) { SetMotion(2, motion); }
    ConfigurableJointMotion GetAngularXMotion() const { return motion_[3]; }
    void SetAngularXMotion(ConfigurableJointMotion motion) { SetMotion(3, motion); }
    ConfigurableJointMotion GetAngularYMotion() const { return motion_[4]; }
    void SetAngularYMotion(ConfigurableJointMotion motion) { SetMotion(4, motion); }
    ConfigurableJointMotion GetAngularZMotion() const { return motion_[5]; }
    void SetAngularZMotion(ConfigurableJointMotion motion) { SetMotion(5, motion); }

    ///@name Limits
    /// How far a limited move may go either way from the start.
    SoftJointLimit GetLinearLimit() const { return linearLimit_; }
    void SetLinearLimit(const SoftJointLimit& limit);
    /// Lowest turn about X.
    SoftJointLimit GetLowAngularXLimit() const { return lowAngularX_; }
    void SetLowAngularXLimit(const SoftJointLimit& limit);
    /// Highest turn about X.
    SoftJointLimit GetHighAngularXLimit() const { return highAngularX_; }
    void SetHighAngularXLimit(const SoftJointLimit& limit);
    /// Turn either way about Y (at most 90°).
    SoftJointLimit GetAngularYLimit() const { return angularY_; }
    void SetAngularYLimit(const SoftJointLimit& limit);
    /// Turn either way about Z.
    SoftJointLimit GetAngularZLimit() const { return angularZ_; }
    void SetAngularZLimit(const SoftJointLimit& limit);

    ///@name Drives and targets
    JointDrive GetXDrive() const { return drive_[0]; }
    void SetXDrive(const JointDrive& drive) { SetDrive(0, drive); }
    JointDrive GetYDrive() const { return drive_[1]; }
    void SetYDrive(const JointDrive& drive) { SetDrive(1, drive); }
    JointDrive GetZDrive() const { return drive_[2]; }
    void SetZDrive(const JointDrive& drive) { SetDrive(2, drive); }
    JointDrive GetAngularXDrive() const { return drive_[3]; }
    void SetAngularXDrive(const JointDrive& drive) { SetDrive(3, drive); }
    /// One drive for the turns about Y and Z.
    JointDrive GetAngularYZDrive() const { return drive_[4]; }
    void SetAngularYZDrive(const JointDrive& drive);
    /// Offset along the joint axes the linear drives pull toward.
    Vector3 GetTargetPosition() const { return targetPosition_; }
    void SetTargetPosition(const Vector3& position);
    /// Turns about the joint axes (degrees, X then Y then Z) the angular drives pull toward.
    Vector3 GetTargetAngles() const { return targetAngles_; }
    void SetTargetAngles(const Vector3& degrees);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;

private:
    void SetMotion(int index, ConfigurableJointMotion motion);
    void SetDrive(int index, const JointDrive& drive);

    Vector3 secondaryAxis_{0, 1, 0};
    ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularX_;
    SoftJointLimit highAngularX_;
    SoftJointLimit angularY_;
    SoftJointLimit angularZ_;
    JointDrive drive_[6];
    Vector3 targetPosition_;
    Vector3 targetAngles_;
};

}  // namespace engine
