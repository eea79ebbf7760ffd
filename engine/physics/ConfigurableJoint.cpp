/*
 * Maps six independently set degrees of freedom onto Bullet's spring constraint. The setters store
 * a value and report the change; CreateConstraint then reads all the fields together. Motions,
 * drives and limits share one index order, moves along X, Y, Z as 0 to 2 and turns about them as 3
 * to 5, which is also the order Bullet uses.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/math/Mathf.h"

namespace engine {

void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
    secondaryAxis_ = axis;
    NotifyChanged();
}

// The index goes straight into the array, so callers must pass 0 to 5.
void ConfigurableJoint::SetMotion(int index, ConfigurableJointMotion motion) {
    motion_[index] = motion;
    NotifyChanged();
}

void ConfigurableJoint::SetDrive(int index, const JointDrive& drive) {
    drive_[index] = drive;
    NotifyChanged();
}

void ConfigurableJoint::SetAngularYZDrive(const JointDrive& drive) {
    // Both slots are written so that the two turns stay alike; the getter reads slot 4 alone.
    drive_[4] = drive_[5] = drive;
    NotifyChanged();
}

void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& limit) {
    linearLimit_ = limit;
    NotifyChanged();
}

void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& limit) {
    lowAngularX_ = limit;
    NotifyChanged();
}

void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& limit) {
    highAngularX_ = limit;
    NotifyChanged();
}

void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& limit) {
    angularY_ = limit;
    NotifyChanged();
}

void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& limit) {
    angularZ_ = limit;
    NotifyChanged();
}

void ConfigurableJoint::SetTargetPosition(const Vector3& position) {
    targetPosition_ = position;
    NotifyChanged();
}

void ConfigurableJoint::SetTargetAngles(const Vector3& degrees) {
    targetAngles_ = degrees;
    NotifyChanged();
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                       const btTransform& frameA,
                                                                       const btTransform& frameB) {
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB);
    const float d = Mathf::Abs(linearLimit_.limit);
    // Bullet holds Y turns within a quarter turn either way.
    const float y = std::min(Mathf::Abs(angularY_.limit), 90.0f) * Mathf::Deg2Rad;
    const float z = Mathf::Abs(angularZ_.limit) * Mathf::Deg2Rad;
    // Sorting the two limits makes their order irrelevant: 50 and -20 give the range -20 to 50.
    // Reversed values would otherwise read as a free axis to Bullet.
    const float lowX = std::min(lowAngularX_.limit, highAngularX_.limit) * Mathf::Deg2Rad;
    const float highX = std::max(lowAngularX_.limit, highAngularX_.limit) * Mathf::Deg2Rad;
    // Lower and upper bounds per axis, metres for the first three and radians for the rest. They
    // are used only where the motion is Limited.
    const float lows[6] = {-d, -d, -d, lowX, -y, -z};
    const float highs[6] = {d, d, d, highX, y, z};
    const float bounces[6] = {linearLimit_.bounciness, linearLimit_.bounciness, linearLimit_.bounciness,
                              lowAngularX_.bounciness, angularY_.bounciness,    angularZ_.bounciness};
    for (int i = 0; i < 6; ++i) {
        switch (motion_[i]) {
            case ConfigurableJointMotion::Locked:
                // Equal bounds leave no play, so the axis is held at zero offset between the two
                // frames.
                c->setLimit(i, 0, 0);
                break;
            case ConfigurableJointMotion::Limited:
                c->setLimit(i, lows[i], highs[i]);
                break;
            case ConfigurableJointMotion::Free:
                c->setLimit(i, 1, -1);
                break;  // lower above upper: no limit
        }
        c->setBounce(i, bounces[i]);
        const JointDrive& drive = drive_[i];
        // A drive with neither stiffness nor damping leaves the spring off, and its target then
        // has no effect. Drives do not depend on the motion, so a free axis can still be pulled
        // toward a target.
        if (drive.positionSpring > 0 || drive.positionDamper > 0) {
            c->enableSpring(i, true);
            c->setStiffness(i, drive.positionSpring);
            c->setDamping(i, drive.positionDamper);
            // Turns take their target from the angles, shifted by three: i = 4 reads the Y angle,
            // and 90 degrees becomes about 1.571 radians.
            c->setEquilibriumPoint(i, i < 3 ? targetPosition_[i] : targetAngles_[i - 3] * Mathf::Deg2Rad);
        }
    }
    // Bullet's angle limits converge slowly against the linear rows; give such joints more solver passes.
    for (int i = 3; i < 6; ++i)
        if (motion_[i] == ConfigurableJointMotion::Limited) c->setOverrideNumSolverIterations(30);
    return c;
}

}  // namespace engine
