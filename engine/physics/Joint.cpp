/*
 * Keeps a joint's settings and turns them into the two frames its Bullet constraint is built from.
 * Setters store a value and ask the world to refresh the joint; those that change the relation
 * between the bodies first clear the captured frame. ComputeFrames then captures the connected
 * side once and reuses it, so a later rebuild keeps the original relation even if the bodies have
 * drifted. Disabling, destroying and destructing all leave the world through the same guarded
 * call.
 */
#include "engine/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A frame whose X axis is `axis` and whose Y axis is as close to `secondary` as it can be.
Quaternion JointBasis(Vector3 axis, Vector3 secondary) {
    Vector3 x = axis.Normalized();
    if (x == Vector3::zero()) x = Vector3::right();
    // Removes the part of `secondary` that lies along x. If the two are parallel almost nothing is
    // left to normalize, so a world axis well away from x is used instead.
    Vector3 y = secondary - x * Vector3::Dot(x, secondary);
    if (y.SqrMagnitude() < 1e-8f) {
        Vector3 any = Mathf::Abs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
        y = any - x * Vector3::Dot(x, any);
    }
    y.Normalize();
    // LookRotation takes Z and Y, and X follows from them: x = (1,0,0) and y = (0,1,0) give Z =
    // (0,0,1), the identity.
    return Quaternion::LookRotation(Vector3::Cross(x, y), y);
}

// The Bullet body's frame: the object's pose moved to the centre of mass.
btTransform BodyFrame(const Rigidbody& b) {
    const Quaternion rotation = b.GetRotation();
    return physics::ToBt(b.GetPosition() + rotation * b.GetCenterOfMass(), rotation);
}

// Undoes Vector3::Scale per component; an axis scaled to 0 gives 0 instead of a division by zero.
Vector3 Unscale(const Vector3& v, const Vector3& scale) {
    return Vector3(scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0,
                   scale.z != 0 ? v.z / scale.z : 0);
}

}  // namespace

Joint::Joint() = default;

// The captured frame and the break listeners are left out, so the copy captures its own relation
// from the poses it has when it is first connected.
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
    // Cleared before NotifyChanged so the rebuild sees it. It also forces a new capture when the
    // same body is set again, which the comparison with capturedBody_ would miss.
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

// Leaves the captured frame alone: a new capture with auto-configure on would overwrite the anchor
// just given.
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
    // Up serves until the axis is within about 26 degrees of vertical (cosine 0.9). The result
    // need not be perpendicular, as JointBasis straightens it.
    return Mathf::Abs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
}

void Joint::NotifyChanged() {
    if (world_) world_->RefreshJoint(*this);
}

void Joint::ComputeFrames(const Rigidbody& own, const Rigidbody* other, btTransform& frameA, btTransform& frameB) {
    const Vector3 ownPosition = own.GetPosition();
    const Quaternion ownRotation = own.GetRotation();
    const Vector3 anchorWorld =
        ownPosition + ownRotation * Vector3::Scale(anchor_, own.GetTransform()->GetLossyScale());
    const Quaternion frameWorld = ownRotation * JointBasis(axis_, GetSecondaryAxis());

    // The connected side: another body's object, or the world.
    Vector3 position = Vector3::zero(), scale = Vector3::one();
    Quaternion rotation = Quaternion::identity();
    if (other) {
        position = other->GetPosition();
        rotation = other->GetRotation();
        scale = other->GetTransform()->GetLossyScale();
    }
    const Quaternion inverse = Quaternion::Inverse(rotation);
    // With no connected body, an object at (0,0,-2) with anchor (0,0,1) and no rotation or scaling
    // stores (0,0,-1). Later calls skip this and rebuild the connected side from the stored
    // values.
    if (!frameCaptured_ || capturedBody_ != Ref<Rigidbody>(other)) {
        if (autoConfigureConnectedAnchor_) connectedAnchor_ = Unscale(inverse * (anchorWorld - position), scale);
        connectedRotation_ = inverse * frameWorld;
        capturedBody_ = other;
        frameCaptured_ = true;
    }
    const Vector3 connectedWorld = position + rotation * Vector3::Scale(connectedAnchor_, scale);
    frameA = BodyFrame(own).inverse() * physics::ToBt(anchorWorld, frameWorld);
    const btTransform bodyB = other ? BodyFrame(*other) : btTransform::getIdentity();
    frameB = bodyB.inverse() * physics::ToBt(connectedWorld, rotation * connectedRotation_);
}

void Joint::Break() {
    if (broken_) return;
    // Set first, so a listener that calls Break again returns at once and the event is raised a
    // single time. The event carries the threshold, not the measured load.
    broken_ = true;
    if (world_) world_->RefreshJoint(*this);
    onJointBreak_.Invoke(breakForce_);
    // As in the original engine, a broken joint goes away.
    Object::Destroy(this);
}

}  // namespace engine
