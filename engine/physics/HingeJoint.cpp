#include "engine/physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/math/Mathf.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Bullet's hinge turns about the frame's Z axis; ours about X. Rotate the frame so Z takes X's place.
btTransform HingeFrame(const btTransform& frame) {
    const btMatrix3x3 cycle(0, 0, 1, 1, 0, 0, 0, 1, 0);  // columns: Y, Z, X
    return btTransform(frame.getBasis() * cycle, frame.getOrigin());
}

}  // namespace

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    NotifyChanged();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    NotifyChanged();
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    NotifyChanged();
}

void HingeJoint::SetMotor(const JointMotor& motor) {
    motor_ = motor;
    NotifyChanged();
}

// With the connected body first, Bullet's hinge angle grows as our body turns the negative way; ours is the other.
float HingeJoint::GetAngle() const {
    auto* c = static_cast<btHingeConstraint*>(GetConstraint());
    return c ? -c->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA, const btTransform& frameB) {
    // The connected side goes first, so the hinge measures our body's turn relative to it (sign flipped).
    auto c = std::make_unique<btHingeConstraint>(b, a, HingeFrame(frameB), HingeFrame(frameA));
    if (useLimits_)
        c->setLimit(-limits_.max * Mathf::Deg2Rad, -limits_.min * Mathf::Deg2Rad, 0.9f, 0.3f,
                    1.0f - Mathf::Clamp01(limits_.bounciness));
    if (useMotor_) c->enableAngularMotor(true, -motor_.targetVelocity * Mathf::Deg2Rad, motor_.force * 0.02f);
    return c;
}

void HingeJoint::BeforeStep(float stepLength) {
    auto* c = static_cast<btHingeConstraint*>(GetConstraint());
    if (useMotor_) c->setMaxMotorImpulse(motor_.force * stepLength);
    if (!useSpring_) return;
    Rigidbody* own = GetOwnBody();
    Rigidbody* other = GetConnectedBody();
    if (!own) return;
    const Vector3 axis = (own->GetRotation() * GetAxis()).Normalized();
    const float speed =
        Vector3::Dot(own->GetAngularVelocity() - (other ? other->GetAngularVelocity() : Vector3::zero()), axis);
    const float error = (spring_.targetPosition - GetAngle()) * Mathf::Deg2Rad;
    const Vector3 torque = axis * (spring_.spring * error - spring_.damper * speed);
    own->AddTorque(torque);
    if (other) other->AddTorque(-torque);
}

}  // namespace engine
