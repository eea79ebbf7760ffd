#pragma once
// The physics world of an Application: a Bullet dynamics world and the bookkeeping that ties it to the scene.
// One per Application, created on first use (PhysicsWorld::Get()); the Physics facade and the components use it.
//
// Each physics step (see Application.h for the frame), inside PhysicsStep:
//  1. transforms changed since the last step are pushed: a dynamic body teleports, a kinematic body gets its
//     target, static colliders move; layer changes since the last step reach the broadphase here;
//  2. one Bullet step;
//  3. the poses of dynamic bodies (and kinematic bodies moved by MovePosition) are written to their transforms;
//  4. trigger and collision enter / stay / exit callbacks are delivered (see ContactTracker).
// Queries between steps see the world as of the last step, plus changes made through Rigidbody calls.
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Application.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerCollisionMatrix.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btTypedConstraint;
struct btBroadphaseAabbCallback;

namespace engine {

class Collider;
class ContactTracker;
class Joint;
class Rigidbody;
struct PhysicsSettings;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running application's world, created on first use.
    static PhysicsWorld& Get();
    /// The running application's world if it has one, else null.
    static PhysicsWorld* Find();

    ///@name Settings
    /// Gravity acceleration (default (0, -9.81, 0)).
    Vector3 GetGravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    /// Whether queries hit triggers when asked with QueryTriggerInteraction::UseGlobal (default true).
    bool GetQueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    /// Solver iterations per step (default 10).
    int GetSolverIterations() const;
    void SetSolverIterations(int iterations);
    /// Stops or restores contacts and trigger events between two layers; takes effect at the next step.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when the two layers do not interact.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const { return matrix_.IsIgnored(layerA, layerB); }
    /// The layer collision matrix.
    const LayerCollisionMatrix& GetLayerCollisionMatrix() const { return matrix_; }
    /// Applies settings from content: "gravity" [x, y, z], "fixedTimestep" (s), "solverIterations",
    /// "queriesHitTriggers", "layers" {"8": "Player", ...} and "ignoreCollisions" [["Ghost", "Obstacle"], ...]
    /// (layer names or numbers). A bad entry is logged and skipped; the rest still applies.
    void ConfigureFromJson(const nlohmann::json& settings);
    /// Applies settings already read (see PhysicsSettings); problems found while reading are logged.
    void Configure(const PhysicsSettings& settings);

    ///@name Stepping
    /// Number of physics steps taken so far.
    uint64_t GetStepCount() const { return stepCount_; }
    /// Pushes transform changes made since the last step to the physics world now (the step does it anyway).
    void SyncTransforms();

    ///@name Frame hooks
    /// One physics step: push, simulate, write back, callbacks (see the top of this file).
    void PhysicsStep(float dt) override;
    /// Shows interpolated bodies between their last two step poses.
    void Update() override;
    /// Stops stepping; the components leave the world as the scenes go.
    void Shutdown() override;

    ///@name Internal: registration by the components
    /// A collider joins the world (on enable); its shape and place come from its object.
    void AddCollider(Collider& collider);
    /// A collider leaves the world (on disable or destroy); its pairs are dropped without callbacks.
    void RemoveCollider(Collider& collider);
    /// A collider's shape or material changed; its contacts carry on.
    void ColliderChanged(Collider& collider);
    /// A body joins the world and takes over the colliders on its object and below.
    void AddBody(Rigidbody& body);
    /// A body leaves the world; colliders that stay go to the next body up or become static.
    void RemoveBody(Rigidbody& body);
    /// The body's mass or centre of mass changed.
    void BodyShapeChanged(Rigidbody& body);
    /// The body switched between kinematic and dynamic.
    void BodyKindChanged(Rigidbody& body);
    /// The body was placed by Rigidbody::SetPosition / SetRotation; its transform follows now.
    void BodyTeleported(Rigidbody& body);
    /// A joint joins the world; it holds once both its bodies are in.
    void AddJoint(Joint& joint);
    /// A joint leaves the world.
    void RemoveJoint(Joint& joint);
    /// Rebuilds a joint's constraint after a change of its settings or bodies.
    void RefreshJoint(Joint& joint);

    ///@name Internal: access for queries and joints
    /// The Bullet world behind this one.
    btDiscreteDynamicsWorld& Bullet();
    /// Calls `callback` for every broadphase proxy whose bounds touch the box; allocates nothing once warm.
    void ForEachProxyInAabb(const Vector3& lo, const Vector3& hi, btBroadphaseAabbCallback& callback);
    /// The collider behind a collision object and a child index (compound part), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    /// Every collider in the world.
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    /// Length of the last physics step.
    float GetStepLength() const { return stepLength_; }

private:
    struct Impl;
    friend class ContactTracker;

    void PushTransforms();
    void WriteBack();
    void Attach(Collider& c);
    void Detach(Collider& c);
    void MakeOwnObject(Collider& c);
    void RebuildBody(Rigidbody& b);
    void UpdateBodyFilter(Rigidbody& b);
    void ReaddBody(Rigidbody& b);
    void PlaceTriggers(Rigidbody& b);
    void RecordStamps(Rigidbody& b);
    void RefreshJointsOf(const Rigidbody* b);
    void RefreshAllFilters();
    void ApplyDampingAll();
    Rigidbody* FindBodyFor(const Collider& c) const;
    int FilterGroup(int layer) const;
    int FilterMask(int layer) const;

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    LayerCollisionMatrix matrix_;
    Vector3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = true;
    bool bodiesSorted_ = true;
    bool shutDown_ = false;
    float stepLength_ = 0.02f;
    uint64_t stepCount_ = 0;
    uint32_t nextSerial_ = 1;
};

}  // namespace engine
