#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include "engine/math/Mathf.h"

namespace engine {

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
    swingAxis_ = axis;
    NotifyChanged();
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit) {
    lowTwist_ = limit;
    NotifyChanged();
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit) {
    highTwist_ = limit;
    NotifyChanged();
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit) {
    swing1_ = limit;
    NotifyChanged();
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit) {
    swing2_ = limit;
    NotifyChanged();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) {
    // Bullet's twist range is symmetric: turn the first frame to the middle of ours.
    const float low = std::min(lowTwist_.limit, highTwist_.limit) * Mathf::Deg2Rad;
    const float high = std::max(lowTwist_.limit, highTwist_.limit) * Mathf::Deg2Rad;
    btTransform middle = frameA;
    middle.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), (low + high) * 0.5f)));
    auto c = std::make_unique<btConeTwistConstraint>(a, b, middle, frameB);
    // Bullet's first swing span is about the frame's Z axis, the second about Y.
    c->setLimit(Mathf::Abs(swing2_.limit) * Mathf::Deg2Rad, Mathf::Abs(swing1_.limit) * Mathf::Deg2Rad,
                (high - low) * 0.5f);
    // Limbs swing fast; a firmer hold on the anchor keeps the joint from stretching.
    c->setParam(BT_CONSTRAINT_ERP, 0.8f, 0);
    return c;
}

}  // namespace engine
