/*
 * Decides which pairs may meet, then prunes their contacts and caps spin at two later stages of
 * each Bullet step. The pair filter judges whole objects by the kind bits and body serials in
 * their user indices. One layer group cannot describe a body with mixed layers, so its contact
 * points are checked again by collider before the solver runs.
 */
#include "engine/physics/DynamicsWorld.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const int body0 = o0->getUserIndex2(), body1 = o1->getUserIndex2();
    // A serial of 0 or less means no body, so two static colliders stop here.
    if (body0 <= 0 && body1 <= 0) return false;
    if (body0 == body1) return false;
    // Either side may supply the bit: two kinematic bodies give 0 and are refused, while a trigger
    // and a dynamic body give 1 | 2 = 3.
    const int kinds = o0->getUserIndex() | o1->getUserIndex();
    return (kinds & kTrigger) || (kinds & kDynamic);
}

void DynamicsWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    auto mixed = [](const btCollisionObject* o) { return (o->getUserIndex() & kMixedLayers) != 0; };
    btDispatcher* dispatcher = getDispatcher();
    for (int m = 0, n = dispatcher->getNumManifolds(); m < n; ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        if (!mixed(manifold->getBody0()) && !mixed(manifold->getBody1())) continue;
        // Bullet fills a removed slot with the last point, so counting down moves in a point that
        // was already checked.
        for (int p = manifold->getNumContacts() - 1; p >= 0; --p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* c0 = PhysicsWorld::ColliderOf(manifold->getBody0(), point.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(manifold->getBody1(), point.m_index1);
            if (c0 && c1 && !matrix_.Collides(c0->GetGameObject()->GetLayer(), c1->GetGameObject()->GetLayer()))
                manifold->removeContactPoint(p);
        }
    }
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* rb = m_nonStaticRigidBodies[i];
        auto* body = static_cast<const Rigidbody*>(rb->getUserPointer());
        if (!body || rb->isKinematicObject()) continue;
        const btScalar limit = body->GetMaxAngularVelocity();
        const btVector3& w = rb->getAngularVelocity();
        const btScalar speed2 = w.length2();
        // Scaling the vector keeps the spin axis: speed 14 with limit 7 is multiplied by 0.5. A
        // zero speed never gets here, so the division holds.
        if (speed2 > limit * limit) rb->setAngularVelocity(w * (limit / std::sqrt(speed2)));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace engine::physics
