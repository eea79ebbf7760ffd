#include "engine/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigureConnectedAnchor_(other.autoConfigureConnectedAnchor_),
      enableCollision_(other.enableCollision_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_) {}

Joint::~Joint() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (!GetComponent<Rigidbody>())
        Debug::LogError("The joint on '" + GetGameObject()->GetName() + "' needs a Rigidbody on the same object.",
                        this);
    PhysicsWorld::Get().AddJoint(*this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnDestroy() {
    if (world_) world_->RemoveJoint(*this);
}

Rigidbody* Joint::GetConnectedBody() const {
    return connectedBody_.Get();
}

Rigidbody* Joint::GetOwnBody() const {
    return GetComponent<Rigidbody>();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    frameCaptured_ = false;
    NotifyChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    frameCaptured_ = false;
    NotifyChanged();
}

void Joint::SetAxis(const Vector3& axis) {
    axis_ = axis;
    frameCaptured_ = false;
    NotifyChanged();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    connectedAnchor_ = anchor;
    NotifyChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    frameCaptured_ = false;
    NotifyChanged();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    NotifyChanged();
}

void Joint::SetBreakForce(float force) {
    breakForce_ = force;
    NotifyChanged();
}

void Joint::SetBreakTorque(float torque) {
    breakTorque_ = torque;
    NotifyChanged();
}

Vector3 Joint::GetSecondaryAxis() const {
    Vector3 x = axis_.Normalized();
    return Mathf::Abs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
}

void Joint::NotifyChanged() {
    if (world_) world_->RefreshJoint(*this);
}

void Joint::Break() {
    if (broken_) return;
    broken_ = true;
    if (world_) world_->RefreshJoint(*this);
    onJointBreak_.Invoke(breakForce_);
    // As in the original engine, a broken joint goes away.
    Object::Destroy(this);
}

}  // namespace engine
