#pragma once
// A rigid body: makes its object (and the colliders on it and its children) move under forces, gravity and
// contacts. All quantities are in world space and SI units (metres, seconds, kilograms, radians) unless a name
// says otherwise.
//
// The transform and the body stay in step: a write to the transform teleports a dynamic body (velocity kept) and
// gives a kinematic body its next target; after each physics step the world writes dynamic poses back.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;

/// How a force given to AddForce and its kin is applied.
enum class ForceMode {
    Force,          ///< a continuous force (N), applied over the next step, using the mass
    Acceleration,   ///< a continuous acceleration (m/s²), applied over the next step, ignoring the mass
    Impulse,        ///< an instant impulse (N·s), using the mass; shows in the velocity at once
    VelocityChange  ///< an instant change of velocity (m/s), ignoring the mass; shows in the velocity at once
};

/// How the transform of a dynamic body is shown between physics steps.
enum class RigidbodyInterpolation {
    None,         ///< the pose of the last step
    Interpolate,  ///< between the last two steps' poses (smooth, one step behind)
    Extrapolate   ///< the last pose moved on by the velocity
};

/// Axes a body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
/// Combines constraint flags.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
/// The flags both sets share.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) & int(b));
}

class Rigidbody : public Component {
public:
    Rigidbody();
    /// A copy has the same settings, no velocity, and is not yet in any world.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    ///@name Mass and damping
    /// Mass in kilograms (default 1); values at or below zero are refused with a warning.
    float GetMass() const { return mass_; }
    void SetMass(float mass);
    /// Linear drag: each step the velocity is divided by (1 + drag × step length).
    float GetDrag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag, applied like the linear one (default 0.05).
    float GetAngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Whether the world's gravity pulls the body.
    bool GetUseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// Largest angular speed (rad/s) the step lets the body reach (default 7).
    float GetMaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    /// Diagonal of the inertia tensor about the centre of mass (kg·m²), from the colliders.
    Vector3 GetInertiaTensor() const;

    ///@name Centre of mass
    /// Centre of mass in the object's local space: the volume-weighted centre of the colliders unless set.
    Vector3 GetCenterOfMass() const;
    /// Sets the centre of mass in the object's local space; it stays until ResetCenterOfMass.
    void SetCenterOfMass(const Vector3& localCenter);
    /// Goes back to the centre of mass computed from the colliders.
    void ResetCenterOfMass();
    /// The centre of mass in world space.
    Vector3 GetWorldCenterOfMass() const;

    ///@name Kinematic bodies
    /// A kinematic body follows its transform (or MovePosition) and pushes others, but forces do not move it.
    bool IsKinematic() const { return kinematic_; }
    /// Switches at run time; the velocity starts at zero either way and pending forces are dropped.
    void SetIsKinematic(bool kinematic);

    ///@name Pose
    /// Position of the body's object as the physics world has it.
    Vector3 GetPosition() const;
    /// Rotation of the body's object as the physics world has it.
    Quaternion GetRotation() const;
    /// Teleports the body (and its transform) now; the velocity is kept.
    void SetPosition(const Vector3& position);
    /// Teleports the body's rotation (and its transform) now; the angular velocity is kept.
    void SetRotation(const Quaternion& rotation);
    /// Moves the body to `position` in the next step: a kinematic body sweeps there (pushing what is in the way),
    /// a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    /// Turns the body to `rotation` in the next step, like MovePosition.
    void MoveRotation(const Quaternion& rotation);
    /// How the transform is shown between steps.
    RigidbodyInterpolation GetInterpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation);
    /// Frozen axes.
    RigidbodyConstraints GetConstraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    ///@name Velocity
    /// Velocity of the centre of mass (m/s).
    Vector3 GetVelocity() const;
    /// Sets the velocity (ignored for kinematic bodies) and wakes the body.
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity (rad/s, about the axis, turning as Quaternion::AngleAxis does).
    Vector3 GetAngularVelocity() const;
    /// Sets the angular velocity (ignored for kinematic bodies) and wakes the body.
    void SetAngularVelocity(const Vector3& angularVelocity);
    /// Velocity of the body at a world-space point: v + ω × (point − centre of mass).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    /// Velocity of the body at a point given in the object's local space.
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    ///@name Forces (nothing happens on a kinematic body, and nothing is stored for later)
    /// Adds a force at the centre of mass.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the object's local axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world-space point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Adds a torque (N·m for Force; rad/s² for Acceleration; N·m·s for Impulse; rad/s for VelocityChange).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque given in the object's local axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `position` with `force` falling off linearly to zero at `radius` (measured to the
    /// nearest point of the body's bounds; radius 0 means no fall-off). The push comes from `upwardsModifier`
    /// below the position, which lifts the body more.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    ///@name Sleeping
    /// Kinetic energy per unit mass below which the body may fall asleep (default 0.005); 0 keeps it awake.
    float GetSleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);
    /// True while the body sleeps (it does not move until something wakes it).
    bool IsSleeping() const;
    /// Puts the body to sleep now, its velocity zeroed.
    void Sleep();
    /// Wakes the body.
    void WakeUp();

    ///@name Lifecycle (a body has no enabled switch; it leaves the world when its object is deactivated)
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool HasEnabledSwitch() const override { return false; }

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class ContactTracker;

    // Settings pushed to the Bullet body.
    void ApplyDamping(float stepLength);
    void ApplyFactors();
    void ApplyGravity(const Vector3& gravity);
    void ApplyActivation();
    void ApplyMass();

    // Settings.
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool customCenterOfMass_ = false;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.005f;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 customCenter_;  // local, as set
    Vector3 centerOfMass_;  // local, the one the Bullet body is built around

    // State owned by the world while registered.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> ownShape_;  // compound or empty shape; null when a collider's shape is used
    std::vector<Collider*> solids_;               // colliders forming the shape
    std::vector<Collider*> triggers_;             // trigger colliders riding along
    Transform* transform_ = nullptr;
    Vector3 inertia_;
    uint32_t stamp_ = 0;        // transform change stamp last seen
    uint32_t serial_ = 0;       // world serial, for filtering pairs within one body
    int listIndex_ = -1;        // slot in the world's body list
    int depth_ = 0;             // hierarchy depth, parents write back first
    bool hasMove_ = false;      // MovePosition / MoveRotation pending
    bool movedByBody_ = false;  // a kinematic move to write back after the step
    bool written_ = false;      // its pose went to the transform in this step
    bool mixedLayers_ = false;  // its colliders sit on different layers
    bool shapeDirty_ = false;   // a collider moved relative to the body or changed
    bool filterDirty_ = false;  // a collider changed layer
    bool triggersDirty_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    Vector3 stepVelocity_;                        // velocity going into the last step, for the speed of impacts
    Vector3 previousPosition_, currentPosition_;  // the last two step poses, for interpolation
    Quaternion previousRotation_, currentRotation_;
};

}  // namespace engine
