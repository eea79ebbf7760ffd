/*
 * Ties a collider component to the physics world: enabling registers it, and disabling, destroying
 * or deleting it takes it out. Whether world_ is set decides if a change must be passed on, so
 * settings made outside the world are only stored.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

// Copies the settings alone; the registration state keeps its defaults, so two colliders never
// share a shape or a world slot.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), friction_(other.friction_), bounciness_(other.bounciness_) {}

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (!world_) return;
    // A solid that turns into a trigger (or back) is a different thing to everything it touches.
    PhysicsWorld* world = world_;
    // The flag is already switched here, so the new registration sees it. The saved pointer lets
    // the re-add work whatever the removal does to world_.
    world->RemoveCollider(*this);
    world->AddCollider(*this);
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    NotifyShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    NotifyShapeChanged();
}

void Collider::NotifyShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

Bounds Collider::GetBounds() const {
    if (!world_ || !shape_) return Bounds(GetTransform()->GetPosition(), Vector3::zero());
    btTransform pose;
    if (object_) {
        pose = object_->getWorldTransform();
    } else if (attached_) {
        const Rigidbody& b = *attached_;
        // The shape's pose within its body: the body's physics pose, back from the centre of mass, to the shape.
        const btTransform& body = b.body_ ? b.body_->getWorldTransform() : btTransform::getIdentity();
        // The body's pose sits at its centre of mass, so that offset is undone first. With the
        // body at (0, 3, 0), unrotated, centre of mass (0, 1, 0) and local position (1, 0, 0), the
        // shape is at (1, 2, 0).
        pose = body * btTransform(btQuaternion::getIdentity(), physics::ToBt(-b.GetCenterOfMass())) *
               physics::ToBt(localPosition_, localRotation_);
    } else {
        return Bounds(GetTransform()->GetPosition(), Vector3::zero());
    }
    btVector3 lo, hi;
    shape_->getAabb(pose, lo, hi);
    Bounds bounds;
    bounds.SetMinMax(physics::FromBt(lo), physics::FromBt(hi));
    return bounds;
}

}  // namespace engine
