#pragma once
// What a collision callback receives: the other collider, its body, the relative velocity and the contact points.
#include <span>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of contact between two colliders, in world space, seen from the receiving side.
struct ContactPoint {
    /// Where the colliders touch.
    Vector3 point;
    /// Unit normal pointing from the other collider toward this one.
    Vector3 normal;
    /// Distance between the surfaces at the point; negative while they overlap.
    float separation = 0;
    /// The impulse the solver applied at this point in the last step (along the normal).
    float impulse = 0;
    /// The receiving side's collider.
    Collider* thisCollider = nullptr;
    /// The other side's collider.
    Collider* otherCollider = nullptr;
};

/// A collision as delivered to OnCollisionEnter / Stay / Exit. Valid only during the callback.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's body, or null when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// The other body's transform when it has a body, else the other collider's.
    Transform* transform = nullptr;
    /// Velocity of the other side relative to this one at the impact (other body's velocity minus ours, as they
    /// went into the step).
    Vector3 relativeVelocity;
    /// Total impulse applied to resolve the contact in the last step, pointing toward this side.
    Vector3 impulse;
    /// The contact points (none on exit).
    std::span<const ContactPoint> contacts;

    /// Number of contact points.
    int contactCount() const { return int(contacts.size()); }
    /// Contact point `index` (0 ≤ index < contactCount()).
    const ContactPoint& GetContact(int index) const { return contacts[size_t(index)]; }
};

}  // namespace engine
