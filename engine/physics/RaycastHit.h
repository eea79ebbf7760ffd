#pragma once
// What a ray or sphere cast hit: the point, the surface normal, the distance along the cast and the collider.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a cast, in world space. The collider is held weakly: a hit kept past the collider's life reads null.
struct RaycastHit {
    /// Where the cast touched the surface.
    Vector3 point;
    /// The surface normal at the point.
    Vector3 normal;
    /// How far along the cast the hit lies (for sphere casts, how far the sphere's centre moved).
    float distance = 0;
    /// The triangle of a mesh collider that was hit, else -1.
    int triangleIndex = -1;
    /// The collider that was hit (weak).
    Ref<Collider> colliderRef;

    /// The collider that was hit, or null.
    Collider* collider() const;
    /// The body the collider belongs to, or null for a static collider.
    Rigidbody* rigidbody() const;
    /// The body's transform when the collider has a body, else the collider's own.
    Transform* transform() const;
};

}  // namespace engine
