/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks by comparing two sorted
 * lists of touching collider pairs. Each step collects the new pairs, diffs them against the last
 * step's into a list of events, swaps the lists, then delivers the events phase by phase. Pairs
 * hold raw collider pointers, so a collider must be dropped before it is freed; events hold ids
 * and serials, so callbacks may destroy objects in the middle of delivery. Pairs and events find
 * their points by start and count in one shared array, which stays valid until the next
 * collection.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Orders by lower id, then higher: (2,9) comes before (3,4), which comes before (3,7). The sort in
// Collect and the merge in Diff must both use this order. The parameters are generic because Pair
// is private to the class and a free function cannot name it.
bool PairLess(const auto& a, const auto& b) {
    return a.loId != b.loId ? a.loId < b.loId : a.hiId < b.hiId;
}

}  // namespace

// GatherReceivers matches these by descriptor address, so a component type not listed here is
// treated as a receiver.
ContactTracker::ContactTracker()
    : silentTypes_{&ComponentTypeOf<Transform>(),        &ComponentTypeOf<Rigidbody>(),
                   &ComponentTypeOf<BoxCollider>(),      &ComponentTypeOf<SphereCollider>(),
                   &ComponentTypeOf<CapsuleCollider>(),  &ComponentTypeOf<CylinderCollider>(),
                   &ComponentTypeOf<MeshCollider>(),     &ComponentTypeOf<FixedJoint>(),
                   &ComponentTypeOf<HingeJoint>(),       &ComponentTypeOf<CharacterJoint>(),
                   &ComponentTypeOf<ConfigurableJoint>()} {}

// A collider without a body counts as standing still. The solver does not slow a kinematic body,
// so its own velocity serves.
Vector3 ContactTracker::ImpactVelocity(const Collider& c) {
    // The velocity before the step's solve is what hit; after it the contact has already stopped the body.
    const Rigidbody* body = c.GetAttachedRigidbody();
    if (!body) return Vector3::zero();
    return body->IsKinematic() ? body->GetVelocity() : body->stepVelocity_;
}

void ContactTracker::Update(btDispatcher& dispatcher, const LayerCollisionMatrix& matrix) {
    Collect(dispatcher, matrix);
    Diff();
    // Swapped before delivery so that a Drop made from a callback edits the list the next step
    // compares with. The events carry all that delivery needs from the pairs.
    std::swap(previous_, current_);
    // Callbacks may add, remove or move colliders; every delivery re-checks that both sides are still there.
    for (Phase phase : {Phase::Enter, Phase::Stay, Phase::Exit})
        for (size_t i = 0; i < events_.size(); ++i)
            if (events_[i].phase == phase) Deliver(events_[i]);
}

void ContactTracker::Collect(btDispatcher& dispatcher, const LayerCollisionMatrix& matrix) {
    current_.clear();
    contacts_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, even when the shapes have no
        // contact point.
        if (points == 0) continue;
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        // The pair now being filled. One manifold can cover several colliders of a compound body,
        // so the pair is chosen per point, and a new one opens when the colliders change.
        Pair* open = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* c0 = PhysicsWorld::ColliderOf(body0, point.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(body1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger_ || c1->isTrigger_;
            // Distance is negative when shapes overlap. A gap of 0.005 counts as touching for two
            // solids but not for a trigger; a gap of 0.02 counts for neither.
            if (point.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            // Tested per collider, since the colliders of one body may be on different layers.
            if (!matrix.Collides(c0->layer_, c1->layer_)) continue;
            // Ordering by id gives two colliders the same key whichever of them Bullet lists as
            // body0.
            const bool zeroIsLo = c0->id_ < c1->id_;
            Collider* lo = zeroIsLo ? c0 : c1;
            Collider* hi = zeroIsLo ? c1 : c0;
            if (!open || open->lo != lo || open->hi != hi) {
                // The start is taken before any point of this pair is stored. With 4 points
                // already held and 3 to follow, the pair gets start 4 and count 3, covering
                // indices 4 to 6.
                current_.push_back(Pair{lo, hi, lo->id_, hi->id_, trigger, int(contacts_.size()), 0});
                open = &current_.back();
            }
            if (trigger) continue;
            // Bullet's normal points from body1 toward body0; ours from the other side toward the receiver.
            const btVector3 n = zeroIsLo ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            ContactPoint cp;
            cp.point = physics::FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            cp.normal = physics::FromBt(n);
            cp.separation = point.getDistance();
            cp.impulse = point.getAppliedImpulse();
            cp.thisCollider = lo;
            cp.otherCollider = hi;
            contacts_.push_back(cp);
            ++open->contactCount;
        }
    }
    // Sorting puts duplicates side by side, where unique can find them, and gives Diff the order
    // its merge relies on.
    std::sort(current_.begin(), current_.end(), PairLess<Pair, Pair>);
    // The same two colliders can meet in more than one manifold; keep the first.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& a, const Pair& b) { return a.loId == b.loId && a.hiId == b.hiId; }),
                   current_.end());
}

// Walks both sorted lists once. With previous (1,2), (3,4) and current (1,2), (2,5), it yields a
// stay for (1,2), an enter for (2,5) and an exit for (3,4).
void ContactTracker::Diff() {
    events_.clear();
    auto eventOf = [](const Pair& p, Phase phase) {
        Event e;
        // Reads through the raw pointers, for exits too, so colliders in last step's pairs must
        // still exist here.
        e.lo = p.lo->GetObjectId();
        e.hi = p.hi->GetObjectId();
        e.loSerial = p.lo->serial_;
        e.hiSerial = p.hi->serial_;
        e.phase = phase;
        e.trigger = p.trigger;
        // An exit keeps an empty range: its pair's indices refer to last step's points, which
        // Collect has already replaced.
        if (phase != Phase::Exit) {
            e.contactStart = p.contactStart;
            e.contactCount = p.contactCount;
        }
        return e;
    };
    size_t i = 0, j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && PairLess(current_[i], previous_[j]))) {
            events_.push_back(eventOf(current_[i++], Phase::Enter));
        } else if (i == current_.size() || PairLess(previous_[j], current_[i])) {
            events_.push_back(eventOf(previous_[j++], Phase::Exit));
        } else {
            // A pair that changed between trigger and solid is a new pair.
            if (current_[i].trigger != previous_[j].trigger) {
                // Update sends the enter first all the same, because it delivers by phase and not
                // by position in the list.
                events_.push_back(eventOf(previous_[j], Phase::Exit));
                events_.push_back(eventOf(current_[i], Phase::Enter));
            } else {
                events_.push_back(eventOf(current_[i], Phase::Stay));
            }
            ++i;
            ++j;
        }
    }
}

// Returns null unless the id resolves, the collider is in the world and its serial still equals
// the one saved in the event.
Collider* ContactTracker::Live(ObjectId id, uint32_t serial) {
    auto* c = static_cast<Collider*>(ObjectStore::Resolve(id));
    return c && c->IsInWorld() && c->serial_ == serial ? c : nullptr;
}

void ContactTracker::Deliver(const Event& e) {
    Collider* lo = Live(e.lo, e.loSerial);
    Collider* hi = Live(e.hi, e.hiSerial);
    if (!lo || !hi) return;
    DeliverSide(*lo, *hi, e, true);
    // The lower side's callbacks may have removed either collider, so both are looked up again; if
    // one is gone, the higher side is not told.
    lo = Live(e.lo, e.loSerial);
    hi = Live(e.hi, e.hiSerial);
    if (!lo || !hi) return;
    DeliverSide(*hi, *lo, e, false);
}

// Stores ids before any callback runs, because callbacks may change the component lists. A
// component added during delivery does not hear the current event.
void ContactTracker::GatherReceivers(const Collider& self) {
    receivers_.clear();
    auto gather = [this](const GameObject& go) {
        for (Component* c : go.GetComponents())
            if (std::find(silentTypes_.begin(), silentTypes_.end(), c->GetComponentType()) == silentTypes_.end())
                receivers_.push_back(c->GetObjectId());
    };
    GameObject* go = self.GetGameObject();
    gather(*go);
    // The comparison keeps an object that holds both collider and body from being told twice.
    if (Rigidbody* body = self.GetAttachedRigidbody(); body && body->GetGameObject() != go)
        gather(*body->GetGameObject());
}

void ContactTracker::DeliverSide(Collider& self, Collider& other, const Event& e, bool selfIsLo) {
    GatherReceivers(self);
    if (receivers_.empty()) return;
    // Copied now because a callback may destroy the other collider, after which the reference must
    // not be read.
    const ObjectId otherId = other.GetObjectId();
    const uint32_t otherSerial = other.serial_;
    Collision collision;
    if (!e.trigger) {
        std::span<const ContactPoint> points(contacts_.data() + e.contactStart, size_t(e.contactCount));
        if (!selfIsLo) {
            // Points are stored as the lower collider sees them, so the higher side gets a copy
            // with normals and colliders reversed: (0,1,0) becomes (0,-1,0).
            flipped_.assign(points.begin(), points.end());
            for (ContactPoint& cp : flipped_) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
            points = flipped_;
        }
        collision.collider = &other;
        collision.gameObject = other.GetGameObject();
        // For a crate falling at -5 onto static ground, the crate gets 0 - (-5) = +5 and the
        // ground gets -5.
        collision.relativeVelocity = ImpactVelocity(other) - ImpactVelocity(self);
        // Four points with normal (0,1,0) and impulse 0.5 each add up to (0,2,0). An exit has no
        // points and adds nothing.
        for (const ContactPoint& cp : points)
            collision.impulse += cp.normal * cp.impulse;
        collision.contacts = points;
    }
    for (ObjectId id : receivers_) {
        auto* c = static_cast<Component*>(ObjectStore::Resolve(id));
        // Disabled components hear contacts too (one may enable itself from its own trigger); inactive objects
        // and components on their way out do not.
        if (!c || c->IsBeingDestroyed() || !c->GetGameObject() || !c->GetGameObject()->IsActiveInHierarchy()) continue;
        // The other side may have gone, or lost its body, during an earlier callback.
        if (!Live(otherId, otherSerial)) return;
        if (!e.trigger) {
            collision.rigidbody = other.GetAttachedRigidbody();
            collision.transform = collision.rigidbody ? collision.rigidbody->GetTransform() : other.GetTransform();
        }
        // Caught per receiver, so one throwing component does not keep the rest from hearing the
        // event.
        try {
            if (e.trigger) {
                switch (e.phase) {
                    case Phase::Enter:
                        c->OnTriggerEnter(other);
                        break;
                    case Phase::Stay:
                        c->OnTriggerStay(other);
                        break;
                    case Phase::Exit:
                        c->OnTriggerExit(other);
                        break;
                }
            } else {
                switch (e.phase) {
                    case Phase::Enter:
                        c->OnCollisionEnter(collision);
                        break;
                    case Phase::Stay:
                        c->OnCollisionStay(collision);
                        break;
                    case Phase::Exit:
                        c->OnCollisionExit(collision);
                        break;
                }
            }
        } catch (const std::exception& ex) {
            // The callback may have destroyed its own component.
            Debug::LogException(ex, static_cast<Component*>(ObjectStore::Resolve(id)));
        } catch (...) {
            Debug::LogError("Unknown exception in a physics callback",
                            static_cast<Component*>(ObjectStore::Resolve(id)));
        }
    }
}

// Must run while the collider still exists, since Diff dereferences what stays in the list. If the
// pair touches again at the next step, it is reported as a new enter.
void ContactTracker::Drop(const Collider& collider) {
    std::erase_if(previous_, [&](const Pair& p) { return p.lo == &collider || p.hi == &collider; });
}

// Pairs that still touch at the next step are reported as enters.
void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
    events_.clear();
}

}  // namespace engine
