#pragma once
// Base of the joint components. A joint sits on an object with a Rigidbody and ties that body to
// `connectedBody` (or to a fixed point in the world when it has none), at `anchor` in the object's local space.
// The joint frame's X axis is `axis`; its Y axis is the joint's secondary axis.
//
// The connected side's frame is captured when the joint is first made between the two bodies (or again after
// SetConnectedBody), so the bodies are held in the relation they had then; with `autoConfigureConnectedAnchor`
// off, the connected side's anchor is `connectedAnchor` in the connected object's local space instead.
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// A limit of a joint axis: degrees for angles, metres for distances.
struct SoftJointLimit {
    /// The limit value.
    float limit = 0.0f;
    /// How much the joint bounces back from the limit (0-1).
    float bounciness = 0.0f;
    /// Distance from the limit at which it starts acting.
    float contactDistance = 0.0f;
};

class Joint : public Component {
    // Copies of a hierarchy re-point the connected body to the copied one (a knocked-out model's bones).
    ENGINE_COMPONENT(Joint)

public:
    Joint();
    /// A copy has the same settings and the same connected body, and is not yet in any world; copied with its
    /// hierarchy, a connected body inside it is the copy's.
    Joint(const Joint& other);
    ~Joint() override;

    ///@name Bodies
    /// The body at the other end, or null for the world.
    Rigidbody* GetConnectedBody() const;
    /// Ties the joint to another body (null: the world); the relation is taken afresh from the current poses.
    void SetConnectedBody(Rigidbody* body);

    ///@name Frame
    /// Where the joint sits, in the object's local space.
    Vector3 GetAnchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    /// The joint's main axis in the object's local space.
    Vector3 GetAxis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    /// Where the joint sits on the connected body, in its object's local space (world space without one).
    Vector3 GetConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& anchor);
    /// When on (the default), the connected anchor is taken from where the anchor is when the joint is made.
    bool GetAutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    /// Whether the two bodies still collide with each other (off by default).
    bool GetEnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    ///@name Breaking
    /// Force (N) above which the joint breaks; infinite by default.
    float GetBreakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    /// Torque (N·m) above which the joint breaks; infinite by default.
    float GetBreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque);
    /// Breaks the joint now, as if it had been overloaded.
    void Break();
    /// True once the joint broke; a broken joint is destroyed at the end of the frame.
    bool IsBroken() const { return broken_; }
    /// Raised when the joint breaks, with the break force.
    Event<float>& onJointBreak() { return onJointBreak_; }
    /// True while the joint holds two bodies in the simulation.
    bool IsConnected() const { return constraint_ != nullptr; }

    ///@name Lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Builds the Bullet constraint; the frames are the joint frame in each body's space (X = axis).
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    /// The joint's secondary axis in the object's local space (any perpendicular by default).
    virtual Vector3 GetSecondaryAxis() const;
    /// Subclasses call this after a setting changed, so the constraint is rebuilt.
    void NotifyChanged();
    /// The live constraint, or null.
    btTypedConstraint* GetConstraint() const { return constraint_.get(); }
    /// Called before each physics step while the joint is connected, for forces the constraint cannot express.
    virtual void BeforeStep(float /*stepLength*/) {}
    /// The body this joint sits on, or null.
    Rigidbody* GetOwnBody() const;

private:
    friend class PhysicsWorld;

    /// The joint frame in each body's Bullet space (the connected side's captured on first use), worked out from
    /// the bodies' physics poses rather than their (possibly interpolated) transforms.
    void ComputeFrames(const Rigidbody& own, const Rigidbody* other, btTransform& frameA, btTransform& frameB);

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0, 0, 0};
    Vector3 axis_{1, 0, 0};
    Vector3 connectedAnchor_{0, 0, 0};
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    Event<float> onJointBreak_;

    // State owned by the world.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    bool broken_ = false;
    bool frameCaptured_ = false;    // the connected side's frame below is set
    Ref<Rigidbody> capturedBody_;   // the body it was captured for
    Quaternion connectedRotation_;  // joint frame rotation in the connected object's space
};

}  // namespace engine
