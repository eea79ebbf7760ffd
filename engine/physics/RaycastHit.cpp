/*
 * Resolves a hit to its collider, body and transform at each call, through one weak reference.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider* RaycastHit::collider() const {
    return colliderRef.Get();
}

Rigidbody* RaycastHit::rigidbody() const {
    // Fetched once, so the null test and the use share one pointer.
    Collider* c = collider();
    return c ? c->GetAttachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider();
    if (!c) return nullptr;
    if (Rigidbody* body = c->GetAttachedRigidbody()) return body->GetTransform();
    return c->GetTransform();
}

}  // namespace engine
