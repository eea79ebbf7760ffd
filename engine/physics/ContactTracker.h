#pragma once
// Trigger and collision bookkeeping per pair of colliders, run by the physics world after each step.
//
// After a step it reads the contact manifolds, keeps the pairs that touch (triggers: overlapping; solids: within
// the contact offset), compares them with the last step's pairs and delivers OnTriggerEnter / Stay / Exit and
// OnCollisionEnter / Stay / Exit to every component of each collider's object, and of its body's object when that
// is another one. Enters go out first, then stays, then exits, so a body moving from one of its colliders to
// another never reads as gone for a moment.
//
// A collider that leaves the world (disabled, deactivated, destroyed) has its pairs dropped without an exit to
// either side, as the original engine does; callers that count overlaps must allow for that.
//
// Disabled components get the callbacks too, as in the original engine (a component may enable itself from its
// own trigger). A component that must do nothing while disabled checks its own enabled flag in them.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine {

class Collider;
class Component;
class LayerCollisionMatrix;
struct ComponentType;

class ContactTracker {
public:
    ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    /// Finds this step's touching pairs and delivers the callbacks.
    void Update(btDispatcher& dispatcher, const LayerCollisionMatrix& matrix);
    /// Forgets every pair the collider is in, without callbacks.
    void Drop(const Collider& collider);
    /// Forgets every pair.
    void Clear();
    /// Number of touching pairs after the last step.
    size_t PairCount() const { return previous_.size(); }

    /// Separation below which two solids count as touching (the original engine's default contact offset).
    static constexpr float kContactOffset = 0.01f;

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Pair {
        Collider* lo = nullptr;  // lower world id
        Collider* hi = nullptr;
        uint32_t loId = 0, hiId = 0;
        bool trigger = false;
        int contactStart = 0;  // contact points seen from `lo`
        int contactCount = 0;
    };
    struct Event {
        ObjectId lo, hi;
        uint32_t loSerial = 0, hiSerial = 0;
        Phase phase = Phase::Enter;
        bool trigger = false;
        int contactStart = 0;
        int contactCount = 0;
    };

    void Collect(btDispatcher& dispatcher, const LayerCollisionMatrix& matrix);
    void Diff();
    void Deliver(const Event& e);
    void DeliverSide(Collider& self, Collider& other, const Event& e, bool selfIsLo);
    void GatherReceivers(const Collider& self);
    static Collider* Live(ObjectId id, uint32_t serial);
    static Vector3 ImpactVelocity(const Collider& c);

    std::vector<Pair> previous_, current_;
    std::vector<ContactPoint> contacts_;  // this step's points, from the lower collider's side
    std::vector<ContactPoint> flipped_;   // scratch: the same points from the other side
    std::vector<Event> events_;
    std::vector<ObjectId> receivers_;
    // The engine's own physics components and Transform never answer contact callbacks; skipping them saves a
    // call per component per pair per step.
    std::vector<const ComponentType*> silentTypes_;
};

}  // namespace engine
