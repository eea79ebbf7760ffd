#pragma once
// A ball joint with a cone of swing and a range of twist, for ragdoll limbs. The twist is about `axis`, the first
// swing about `swingAxis`, the second about the axis at right angles to both. Limits are in degrees.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint& other) = default;

    ///@name Axes and limits
    /// The axis of the first swing, in the object's local space.
    Vector3 GetSwingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& axis);
    /// Lowest twist angle.
    SoftJointLimit GetLowTwistLimit() const { return lowTwist_; }
    void SetLowTwistLimit(const SoftJointLimit& limit);
    /// Highest twist angle.
    SoftJointLimit GetHighTwistLimit() const { return highTwist_; }
    void SetHighTwistLimit(const SoftJointLimit& limit);
    /// Swing either way about the swing axis.
    SoftJointLimit GetSwing1Limit() const { return swing1_; }
    void SetSwing1Limit(const SoftJointLimit& limit);
    /// Swing either way about the third axis.
    SoftJointLimit GetSwing2Limit() const { return swing2_; }
    void SetSwing2Limit(const SoftJointLimit& limit);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    Vector3 GetSecondaryAxis() const override { return swingAxis_; }

private:
    Vector3 swingAxis_{0, 1, 0};
    SoftJointLimit lowTwist_{-20.0f};
    SoftJointLimit highTwist_{70.0f};
    SoftJointLimit swing1_{40.0f};
    SoftJointLimit swing2_{40.0f};
};

}  // namespace engine
