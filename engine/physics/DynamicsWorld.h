#pragma once
// Bullet's dynamics world as the engine runs it: the pair filter that follows the original engine's rules for who
// meets whom, the angular speed clamp, and the per-collider layer filter for bodies with mixed layers.
// Used by PhysicsWorld only.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerCollisionMatrix.h"

namespace engine::physics {

///@name Kinds of collision objects, kept in each object's user index (its user index 2 is its body's serial)
/// A trigger collider's own object.
constexpr int kTrigger = 1;
/// A dynamic (not kinematic) body.
constexpr int kDynamic = 2;
/// A body whose colliders sit on different layers.
constexpr int kMixedLayers = 4;

/// Broadphase pair filter: layers must collide; two static colliders, or two parts of one body, never meet; two
/// solids meet only when one of them is dynamic; a trigger meets anything with a body.
struct PairFilter final : btOverlapFilterCallback {
    /// True when the two proxies' objects may interact.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Bullet's world with the angular speed clamp applied before poses are integrated, and the contacts of
/// mixed-layer bodies filtered per collider before the solver sees them.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    /// A world over these parts; `matrix` must outlive it.
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config, const LayerCollisionMatrix& matrix)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), matrix_(matrix) {}

    /// Bullet's collision detection, then drops contacts between colliders whose own layers do not collide.
    void performDiscreteCollisionDetection() override;

protected:
    /// Holds each body's angular speed to its maximum, then integrates.
    void integrateTransforms(btScalar timeStep) override;

private:
    const LayerCollisionMatrix& matrix_;
};

}  // namespace engine::physics
