#pragma once
// Static facade over the running application's physics world, named as in the original engine: settings, ray and
// sphere casts, overlaps. All positions and directions are in world space.
//
// Casts ignore colliders they start inside of, as the original engine does. Overlaps count colliders (a body
// with three colliders inside the volume counts three). Layer masks are read against each collider's current
// layer, so a layer change shows in queries at once.
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// Whether a query hits trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as Physics::queriesHitTriggers() says
    Ignore,     ///< never
    Collide     ///< always
};

class Physics {
public:
    Physics() = delete;

    ///@name Layer masks
    /// The layer that casts skip by default.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    /// Every layer.
    static constexpr int AllLayers = ~0;
    /// Length used for a cast of infinite distance (10 km: far beyond any level, short enough for exact hits).
    static constexpr float kMaxCastDistance = 10000.0f;

    ///@name Settings
    /// The world's gravity.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    /// Whether queries asked with QueryTriggerInteraction::UseGlobal hit triggers.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Stops (or restores) contacts and trigger events between two layers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// True when the two layers do not interact.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Pushes transform changes to the physics world now, so queries see them before the next step.
    static void SyncTransforms();

    ///@name Ray casts (the direction need not be unit length)
    /// True when the ray hits a collider within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// The closest hit within maxDistance, in `hit`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray hits (one hit each, the nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Writes up to results.size() hits, nearest first, and returns how many; allocates nothing.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    ///@name Sphere casts
    /// Sweeps a sphere of `radius` from `origin` along `direction`; the first collider it touches, in `hit`.
    /// Colliders the sphere overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    ///@name Overlaps (write up to results.size() colliders, return how many; allocate nothing)
    /// Colliders touching or inside the sphere.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the box of half size `halfExtents`, turned by `orientation`.
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Ref<Collider>> results,
                                  const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
                                  QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the sphere.
    static std::vector<Ref<Collider>> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                    QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// True when any collider touches or is inside the sphere.
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
