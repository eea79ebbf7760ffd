/*
 * Turns the first contact of a new collision into one impulse on the body that was struck.
 */
#include "modes/levelobjects/Hammer.h"

#include "engine/physics/Rigidbody.h"

namespace game {

FW_REGISTER_COMPONENT(Hammer, FW_FIELD(_hitForce))

void Hammer::OnCollisionEnter(const engine::Collision& collision) {
    // A static collider has no rigidbody to push, and GetContact(0) needs at least one contact.
    if (!collision.rigidbody || collision.contactCount() == 0) return;
    const engine::ContactPoint& contact = collision.GetContact(0);
    collision.rigidbody->AddForceAtPosition(-contact.normal * _hitForce, contact.point, engine::ForceMode::Impulse);
}

}  // namespace game
