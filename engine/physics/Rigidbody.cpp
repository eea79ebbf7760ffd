/*
 * Keeps the settings of a body in plain fields and mirrors them into a Bullet body while a
 * PhysicsWorld has it registered. Setters store the value first, then push it to Bullet or tell
 * the world what changed, so settings made before registration are kept. Without a Bullet body,
 * pose calls go to the transform, while velocities and forces are dropped. Bullet places a body by
 * its centre of mass and callers by the object's origin, so the pose methods convert through
 * centerOfMass_. Calls that set the body moving also activate it, because Bullet does not move a
 * sleeping body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics::FromBt;
using physics::RotationOf;
using physics::ToBt;

namespace {

// Bullet damping factor per second that matches v /= (1 + drag × dt) each step.
float DampingFor(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0;
    // Bullet multiplies the velocity by (1 - damping)^dt, so the 1/dt power cancels out. Drag 1 at
    // 0.02 s gives 1 - (1/1.02)^50 = 0.63, and 0.37^0.02 is 1/1.02 again. The result holds for one
    // step length and must be pushed again when that changes.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (int(set) & int(flag)) != 0;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// The world pointer, Bullet body, collider lists and pending move keep their defaults, so
// destroying an unregistered copy leaves the world alone.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      customCenterOfMass_(other.customCenterOfMass_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      sleepThreshold_(other.sleepThreshold_),
      interpolation_(other.interpolation_),
      constraints_(other.constraints_),
      customCenter_(other.customCenter_) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
}

// ---- settings pushed to Bullet ----

void Rigidbody::ApplyDamping(float stepLength) {
    if (body_) body_->setDamping(DampingFor(drag_, stepLength), DampingFor(angularDrag_, stepLength));
}

void Rigidbody::ApplyFactors() {
    if (!body_) return;
    using C = RigidbodyConstraints;
    // A factor of 0 cancels forces and impulses on that world axis: FreezePositionY alone gives
    // (1, 0, 1).
    body_->setLinearFactor(btVector3(Has(constraints_, C::FreezePositionX) ? 0 : 1,
                                     Has(constraints_, C::FreezePositionY) ? 0 : 1,
                                     Has(constraints_, C::FreezePositionZ) ? 0 : 1));
    body_->setAngularFactor(btVector3(Has(constraints_, C::FreezeRotationX) ? 0 : 1,
                                      Has(constraints_, C::FreezeRotationY) ? 0 : 1,
                                      Has(constraints_, C::FreezeRotationZ) ? 0 : 1));
}

void Rigidbody::ApplyGravity(const Vector3& gravity) {
    if (!body_) return;
    int flags = body_->getFlags();
    if (useGravity_) {
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(gravity));
    } else {
        // The flag stops Bullet from giving the body the world's gravity; the zero vector clears
        // what was set before.
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::ApplyActivation() {
    if (!body_) return;
    // The threshold is kinetic energy per unit mass; Bullet wants speeds.
    const float speed = std::sqrt(2.0f * std::max(0.0f, sleepThreshold_));
    // One number serves as both m/s and rad/s: the default 0.005 gives sqrt(0.01) = 0.1.
    body_->setSleepingThresholds(speed, speed);
    if (kinematic_ || sleepThreshold_ <= 0) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
        // Bullet's ordinary state setter refuses to leave DISABLE_DEACTIVATION, hence the forced
        // change. The timer restarts so that the body gets its full time before it may sleep.
        body_->forceActivationState(ACTIVE_TAG);
        body_->setDeactivationTime(0);
    }
}

void Rigidbody::ApplyMass() {
    if (!body_) return;
    if (kinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks mass-0 bodies static; a kinematic body is not static.
        body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body_->setMassProps(mass_, ToBt(inertia_));
    }
    // setMassProps changes only the local inverse inertia; this derives the world-space one from
    // it.
    body_->updateInertiaTensor();
}

// ---- mass and damping ----

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused too; the old mass stays.
    if (!(mass > 0)) {
        Debug::LogWarning("Mass of the rigidbody on '" + GetGameObject()->GetName() + "' must be positive.", this);
        return;
    }
    mass_ = mass;
    // The inertia scales with the mass; the shape is rebuilt to recompute it.
    if (world_) world_->BodyShapeChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag becomes 0. The damping depends on the step length, so it is computed only once
    // a world supplies one.
    drag_ = std::max(0.0f, drag);
    if (world_) ApplyDamping(world_->GetStepLength());
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (world_) ApplyDamping(world_->GetStepLength());
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (world_) {
        ApplyGravity(world_->GetGravity());
        // A sleeping body would otherwise stay where it is after gravity is switched on.
        body_->activate(true);
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

Vector3 Rigidbody::GetInertiaTensor() const {
    return inertia_;
}

// ---- centre of mass ----

Vector3 Rigidbody::GetCenterOfMass() const {
    // While registered, this is the centre the Bullet body is built around; otherwise a custom
    // centre comes before the last computed one.
    return world_ || !customCenterOfMass_ ? centerOfMass_ : customCenter_;
}

void Rigidbody::SetCenterOfMass(const Vector3& localCenter) {
    customCenterOfMass_ = true;
    customCenter_ = localCenter;
    if (world_) world_->BodyShapeChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    if (world_) world_->BodyShapeChanged(*this);
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
    if (body_) return FromBt(body_->getWorldTransform().getOrigin());
    const Transform* t = GetTransform();
    return t->GetPosition() + t->GetRotation() * centerOfMass_;
}

// ---- kinematic ----

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not reach the world, because a real switch drops the
    // velocity and pending forces.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (world_) world_->BodyKindChanged(*this);
}

// ---- pose ----

Vector3 Rigidbody::GetPosition() const {
    if (!body_) return GetTransform()->GetPosition();
    const btTransform& t = body_->getWorldTransform();
    // Takes the rotated centre offset off Bullet's origin. With a local centre of (0, 1, 0), no
    // rotation and the origin at (0, 5, 0), the object is at (0, 4, 0).
    return FromBt(t.getOrigin()) - RotationOf(t) * centerOfMass_;
}

Quaternion Rigidbody::GetRotation() const {
    if (!body_) return GetTransform()->GetRotation();
    return RotationOf(body_->getWorldTransform());
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (!body_) {
        GetTransform()->SetPosition(position);
        return;
    }
    const Quaternion rotation = GetRotation();
    const btTransform pose = ToBt(position + rotation * centerOfMass_, rotation);
    body_->setWorldTransform(pose);
    // Bullet keeps a second pose for interpolation, which would otherwise still hold the place the
    // body left.
    body_->setInterpolationWorldTransform(pose);
    body_->activate(true);
    world_->BodyTeleported(*this);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (!body_) {
        GetTransform()->SetRotation(rotation);
        return;
    }
    const Quaternion q = rotation.Normalized();
    // GetPosition must run before the new pose is written: the object's origin stays put and the
    // centre of mass swings around it.
    const btTransform pose = ToBt(GetPosition() + q * centerOfMass_, q);
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    body_->activate(true);
    world_->BodyTeleported(*this);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // The first call of a pair fills the other half with the current pose, so a lone move keeps
    // the rotation. A later MoveRotation leaves this position alone, and the order of the two does
    // not matter.
    if (!hasMove_) moveRotation_ = GetRotation();
    movePosition_ = position;
    hasMove_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!hasMove_) movePosition_ = GetPosition();
    moveRotation_ = rotation.Normalized();
    hasMove_ = true;
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
    interpolation_ = interpolation;
    // Both poses start out equal, so blending does not begin from an outdated one.
    previousPosition_ = currentPosition_;
    previousRotation_ = currentRotation_;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
}

// ---- velocity ----

Vector3 Rigidbody::GetVelocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!body_ || kinematic_) return;
    body_->setLinearVelocity(ToBt(velocity));
    body_->activate(true);
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!body_ || kinematic_) return;
    body_->setAngularVelocity(ToBt(angularVelocity));
    body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!body_) return Vector3::zero();
    // Bullet expects the offset from the centre of mass in world axes. At rest but spinning at (0,
    // 0, 2), a point at offset (1, 0, 0) moves at (0, 2, 0).
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getWorldTransform().getOrigin()));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(GetTransform()->TransformPoint(localPoint));
}

// ---- forces ----

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body_ || kinematic_) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it. At mass 2, an
            // acceleration of 10 becomes a force of 20, while an impulse of 10 changes the
            // velocity by 5.
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(f * mass_);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(GetRotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!body_ || kinematic_) return;
    // The arm runs from the centre of mass, not the object's origin; a force through that centre
    // causes no turning.
    const btVector3 arm = ToBt(position) - body_->getWorldTransform().getOrigin();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(f * mass_, arm);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_ || kinematic_) return;
    const btVector3 t = ToBt(torque);
    // The mass-free modes scale by the world inertia tensor, so the angular speed changes by exactly what was asked.
    auto inertiaTimes = [&](const btVector3& v) {
        const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
        // The inertia is diagonal only in body axes: the transpose turns the vector into them,
        // each component is scaled, and the basis turns it back.
        return basis * (ToBt(inertia_) * (basis.transpose() * v));
    };
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body_->applyTorque(inertiaTimes(t));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses the angular factor, so it is applied here to
            // keep frozen axes from turning.
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(GetRotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_ || kinematic_) return;
    // The nearest point of the body's colliders (its centre of mass when it has none).
    const Vector3 center = GetWorldCenterOfMass();
    Vector3 nearest = center;
    bool any = false;
    Bounds bounds;
    // Only solid colliders count, merged into one box; the distance is to that box, not to the
    // exact shapes.
    for (const Collider* c : solids_) {
        if (!any)
            bounds = c->GetBounds();
        else
            bounds.Encapsulate(c->GetBounds());
        any = true;
    }
    if (any) nearest = bounds.ClosestPoint(position);
    const float distance = Vector3::Distance(nearest, position);
    if (radius > 0 && distance > radius) return;
    // At radius 10 and distance 4, a force of 500 is scaled by 0.6 to 300. Without a positive
    // radius the full force acts at any distance.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vector3 from = position;
    from.y -= upwardsModifier;
    // Aims at the centre of mass from the lowered point. A centre 3 to the side with a modifier of
    // 4 gives (0.6, 0.8, 0); if the two points coincide, the push goes straight up.
    Vector3 direction = (center - from).Normalized();
    if (direction == Vector3::zero()) direction = Vector3::up();
    AddForce(direction * (force * falloff), mode);
}

// ---- sleeping ----

void Rigidbody::SetSleepThreshold(float threshold) {
    sleepThreshold_ = std::max(0.0f, threshold);
    ApplyActivation();
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet has only marked as ready for sleep still counts as awake.
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!body_ || kinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Leftover forces would otherwise act once the body wakes.
    body_->clearForces();
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!body_) return;
    // Sleep overwrites DISABLE_DEACTIVATION, and activate would leave only the ordinary active
    // state, so bodies that must stay awake get it back here.
    if (kinematic_ || sleepThreshold_ <= 0)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else
        body_->activate(true);
}

}  // namespace engine
