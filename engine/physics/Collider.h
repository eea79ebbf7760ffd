#pragma once
// Base of the collider components. A collider registers with the physics world while it is enabled and active;
// colliders on an object with a Rigidbody, or on its children, form that body's shape (one compound), the others
// are static. Triggers report overlaps instead of colliding.
//
// Friction and bounciness combine between two colliders by product (Bullet's rule): two default materials (0.6)
// give 0.36.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    /// A copy has the same settings and is not yet in any world.
    Collider(const Collider& other);
    ~Collider() override;

    ///@name Settings
    /// True for a trigger: it reports overlaps and does not collide.
    bool IsTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger or a solid; its current contacts are dropped without exits.
    void SetIsTrigger(bool trigger);
    /// Friction of the surface (0 = ice).
    float GetFriction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution of the surface (0 = no bounce, 1 = full bounce).
    float GetBounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    ///@name State in the world
    /// The body this collider belongs to, or null when it is static (or not in the world).
    Rigidbody* GetAttachedRigidbody() const { return attached_; }
    /// True while the collider takes part in the simulation.
    bool IsInWorld() const { return world_ != nullptr; }
    /// World-space axis-aligned bounds of the collider's shape; empty (at the object's position) when not in the
    /// world, as for a disabled collider.
    Bounds GetBounds() const;
    /// The point of the bounds nearest to `position`.
    Vector3 ClosestPointOnBounds(const Vector3& position) const { return GetBounds().ClosestPoint(position); }

    ///@name Shape description (used by the world)
    /// Centre of the shape in the object's local space, before scaling.
    virtual Vector3 GetShapeCenter() const { return Vector3::zero(); }
    /// Volume of the shape at this scale, for the automatic centre of mass.
    virtual float GetVolume(const Vector3& lossyScale) const = 0;

    ///@name Lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Builds the Bullet shape centred at the origin, scaled by the object's world scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) = 0;
    /// Subclasses call this after a shape field changed, so the world rebuilds the shape.
    void NotifyShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Physics;

    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // State owned by the world while registered.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* attached_ = nullptr;
    Transform* transform_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: static colliders and triggers
    Vector3 localPosition_;                      // shape pose relative to the body's object (attached only)
    Quaternion localRotation_;
    Vector3 scale_;        // world scale the shape was built for
    uint32_t stamp_ = 0;   // transform change stamp last seen
    uint32_t id_ = 0;      // world serial, orders contact pairs
    uint32_t serial_ = 0;  // grows on each registration, so stale events are skipped
    int layer_ = 0;        // layer last seen
    int listIndex_ = -1;   // slot in the world's collider list
};

}  // namespace engine
