/*
 * Answers ray casts, sphere casts and overlap queries against the Bullet world held by
 * PhysicsWorld, and forwards the global settings to it. A query is checked for unusable input, its
 * layer mask and trigger choice become a filter, and the broadphase supplies candidate objects.
 * The filter runs twice: coarsely on a whole object, then on the exact collider that was hit,
 * since one body can carry several colliders. Rays go through a walker that tests boxes and
 * spheres itself and leaves other shapes to Bullet, with both routes reporting to the same
 * collector. Overlaps compare bounds first and then run an exact test.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics::FromBt;
using physics::ToBt;

namespace {

// Which colliders a query wants: a layer mask (read against each collider's current layer) and triggers or not.
struct QueryFilter {
    // Unsigned, so that shifting right brings in zeros even when the caller's int mask is
    // negative, as -1 for all layers is.
    unsigned mask;
    bool hitTriggers;

    static QueryFilter Make(PhysicsWorld& world, int layerMask, QueryTriggerInteraction query) {
        // An explicit choice in the call wins; the world's setting counts only for UseGlobal.
        bool triggers = query == QueryTriggerInteraction::Collide ||
                        (query == QueryTriggerInteraction::UseGlobal && world.GetQueriesHitTriggers());
        return {unsigned(layerMask), triggers};
    }
    bool Wants(const Collider* c) const {
        // A shape without a collider behind it is not wanted, and neither is a trigger when the
        // query leaves triggers out.
        if (!c || (c->IsTrigger() && !hitTriggers)) return false;
        // Moves the layer's bit down to bit 0. With mask 1040 (bits 4 and 10), layer 10 gives 1040
        // >> 10 = 1 and is wanted; layer 5 gives 32, whose lowest bit is 0, and is not.
        return (mask >> unsigned(c->GetGameObject()->GetLayer())) & 1u;
    }
    // Cheap test before the exact one: could any collider of this object be wanted?
    bool Wants(const btCollisionObject* object) const {
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isCompound()) return Wants(static_cast<const Collider*>(shape->getUserPointer()));
        auto* compound = static_cast<const btCompoundShape*>(shape);
        // One wanted part is enough to let the body through. The unwanted parts are sorted out
        // later, when the exact collider is known.
        for (int i = 0, n = compound->getNumChildShapes(); i < n; ++i)
            if (Wants(static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer()))) return true;
        return false;
    }
};

// The collider a cast result belongs to: compound parts report their index as the triangle index.
Collider* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    // For a plain mesh the index is a real triangle number, so -1 is passed instead; otherwise it
    // would be taken for a part of a compound.
    const bool compound = object->getCollisionShape()->isCompound();
    return PhysicsWorld::ColliderOf(object, compound && info ? info->m_triangleIndex : -1);
}

// Gives a triangle number only for a concave shape standing alone. In a compound the same field
// holds the part index, so those hits report -1.
int HitTriangle(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    return info && !object->getCollisionShape()->isCompound() && object->getCollisionShape()->isConcave()
               ? info->m_triangleIndex
               : -1;
}

// Collects ray hits: the closest one, or the closest per collider into a fixed buffer.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const QueryFilter& f, const btVector3& from, const btVector3& to, float length,
                 std::span<RaycastHit> out, bool all)
        : filter(f), from(from), to(to), length(length), out(out), all(all) {
        // Bullet's default cast against convex shapes stops centimetres off the surface, which shakes anything
        // that rides on a ray (a bike's springs); the GJK cast hits the surface itself.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Replaces Bullet's default group and mask test, so the query's own filter alone decides which
    // objects are tried.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        // The object passed the coarse test, but this part of it may be on another layer or be a
        // trigger. Returning the current limit unchanged ignores the hit without shortening the
        // ray.
        if (!filter.Wants(c)) return m_closestHitFraction;
        RaycastHit hit;
        // The fraction runs from 0 at the origin to 1 at the end of the ray: 0.25 of a ray of
        // length 20 is a distance of 5.
        hit.distance = r.m_hitFraction * length;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        // Normals given in the object's space are turned by its rotation; the position must not be
        // applied to a direction.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n.normalized());
        hit.triangleIndex = HitTriangle(r.m_collisionObject, r.m_localShapeInfo);
        hit.colliderRef = c;
        m_collisionObject = r.m_collisionObject;
        if (!all) {
            // Pulling the limit in lets later tests discard whatever lies farther away, so what is
            // in the buffer at the end is the closest hit.
            m_closestHitFraction = r.m_hitFraction;
            out[0] = hit;
            count = 1;
            return r.m_hitFraction;
        }
        // Keeps one entry per collider: a mesh can report several triangles along one ray, and the
        // nearest of them replaces the others.
        for (int i = 0; i < count; ++i)
            if (out[size_t(i)].colliderRef == hit.colliderRef) {
                if (hit.distance < out[size_t(i)].distance) out[size_t(i)] = hit;
                return m_closestHitFraction;
            }
        // The count never passes the buffer's size, which the sort in Cast relies on when it forms
        // its end iterator.
        if (size_t(count) < out.size()) {
            out[size_t(count++)] = hit;
        } else if (overflow) {
            // Goes in without a look for earlier entries of the same collider, so this list can
            // hold duplicates; RaycastAll merges them.
            overflow->push_back(hit);
        } else {
            // A full buffer keeps the nearest hits.
            auto farthest = std::max_element(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
                return a.distance < b.distance;
            });
            // With two slots holding distances 3 and 8, a new hit at 5 replaces the 8, while one
            // at 9 is dropped.
            if (hit.distance < farthest->distance) *farthest = hit;
        }
        // The limit stays as it was when collecting all hits, so colliders behind this one are
        // still found.
        return m_closestHitFraction;
    }

    QueryFilter filter;
    btVector3 from, to;
    float length;
    std::span<RaycastHit> out;
    bool all;
    int count = 0;
    // Not owned; null makes a full buffer replace its farthest entry instead.
    std::vector<RaycastHit>* overflow = nullptr;  // RaycastAll keeps going past the buffer
};

// Keeps the nearest hit of a swept shape, with the same two-stage filter as the ray collector.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const QueryFilter& f, float length) : filter(f), length(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        // Results can arrive in any order, so a hit counts only when it is strictly nearer than
        // the best so far. The limit is lowered right after, which keeps that comparison valid for
        // the next one.
        if (!filter.Wants(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.distance = r.m_hitFraction * length;
        hit.point = FromBt(r.m_hitPointLocal);
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n.normalized());
        hit.triangleIndex = HitTriangle(r.m_hitCollisionObject, r.m_localShapeInfo);
        hit.colliderRef = c;
        found = true;
        return r.m_hitFraction;
    }

    QueryFilter filter;
    float length;
    RaycastHit hit;
    bool found = false;
};

// Exact overlap of a convex query shape with one shape of the world.
class OverlapTester {
public:
    // Works out the query's world bounds once; they serve both the broadphase search and the quick
    // rejection in Touches. The query shape is held by reference and must outlive the tester.
    OverlapTester(const btConvexShape& query, const btTransform& pose) : query_(query), pose_(pose) {
        query_.getAabb(pose_, lo_, hi_);
        if (query_.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            sphereRadius_ = static_cast<const btSphereShape&>(query_).getRadius();
    }

    const btVector3& Lo() const { return lo_; }
    const btVector3& Hi() const { return hi_; }

    bool Touches(const btCollisionShape& shape, const btTransform& t) const {
        btVector3 lo, hi;
        shape.getAabb(t, lo, hi);
        // Bounds that do not meet rule out contact, which saves the costlier test. Meeting bounds
        // prove nothing yet, so the exact test follows.
        if (!TestAabbAgainstAabb2(lo_, hi_, lo, hi)) return false;
        if (shape.isConvex()) return TouchesConvex(static_cast<const btConvexShape&>(shape), t);
        if (shape.isConcave()) return TouchesConcave(static_cast<const btConcaveShape&>(shape), t);
        return false;
    }

private:
    bool TouchesConvex(const btConvexShape& shape, const btTransform& t) const {
        // Spheres against boxes and spheres come up every step (ground checks); answer them directly.
        if (sphereRadius_ >= 0) {
            const btVector3 center = pose_.getOrigin();
            if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
                // The margin is part of the box's real size in Bullet, so the extents are taken
                // with it.
                const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
                const btVector3 local = t.invXform(center);
                // Clamping the centre to the box gives the box's nearest point. With half extents
                // of 1, a centre at (3, 0, 0) and radius 2, that point is (1, 0, 0); the squared
                // distance 4 equals the squared radius, so they touch. A centre inside the box is
                // its own nearest point, at distance 0.
                btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                                  btClamped(local.z(), -half.z(), half.z()));
                return (nearest - local).length2() <= sphereRadius_ * sphereRadius_;
            }
            if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                const float r = sphereRadius_ + static_cast<const btSphereShape&>(shape).getRadius();
                // Compares squares to avoid a root; spheres that just meet count as touching.
                return (t.getOrigin() - center).length2() <= r * r;
            }
        }
        return Gjk(shape, t);
    }

    // Finds the signed distance between the two shapes. GJK handles separated shapes, and the
    // penetration solver supplies a depth when they overlap deeply, so zero or less means contact.
    bool Gjk(const btConvexShape& shape, const btTransform& t) const {
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(&query_, &shape, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = pose_;
        input.m_transformB = t;
        btPointCollector result;
        gjk.getClosestPoints(input, result, nullptr);
        return result.m_hasResult && result.m_distance <= 0;
    }

    bool TouchesConcave(const btConcaveShape& shape, const btTransform& t) const {
        struct Triangles final : btTriangleCallback {
            const OverlapTester* tester;
            const btTransform* t;
            bool found = false;
            void processTriangle(btVector3* v, int, int) override {
                // The mesh may go on offering triangles after a match, so the remaining calls
                // return at once and cannot overwrite the result.
                if (found) return;
                btTriangleShape triangle(v[0], v[1], v[2]);
                // A triangle gets a default margin from Bullet, which would thicken it and report
                // contact slightly off the surface.
                triangle.setMargin(0);
                found = tester->Gjk(triangle, *t);
            }
        } triangles;
        triangles.tester = this;
        triangles.t = &t;
        // The query's bounds in the mesh's space.
        btVector3 lo, hi;
        // The inverse of the mesh's pose brings the query into mesh space, where
        // processAllTriangles expects its bounds. World bounds would pick the wrong triangles for
        // a mesh that is moved or turned.
        query_.getAabb(t.inverse() * pose_, lo, hi);
        shape.processAllTriangles(&triangles, lo, hi);
        return triangles.found;
    }

    const btConvexShape& query_;
    btTransform pose_;
    btVector3 lo_, hi_;
    // Stays negative when the query is not a sphere, which switches off the direct tests. Zero is
    // a real radius, so it cannot serve as the marker.
    float sphereRadius_ = -1;
};

// Runs an overlap over the broadphase and writes the colliders found; stops early when asked.
int Overlap(PhysicsWorld& world, const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
            std::span<Ref<Collider>> out, std::vector<Ref<Collider>>* all, bool stopAtFirst) {
    struct Candidates final : btBroadphaseAabbCallback {
        const OverlapTester* tester;
        const QueryFilter* filter;
        std::span<Ref<Collider>> out;
        std::vector<Ref<Collider>>* all;
        bool stopAtFirst;
        int count = 0;
        // A growing list is never full. Otherwise one match is enough when stopping early, and the
        // buffer's size is the limit when not.
        bool Full() const { return !all && (stopAtFirst ? count > 0 : size_t(count) >= out.size()); }
        void Add(Collider* c) {
            if (all)
                all->emplace_back(c);
            else if (size_t(count) < out.size())
                out[size_t(count)] = c;
            ++count;
        }
        bool process(const btBroadphaseProxy* proxy) override {
            // Checked on entry too, so objects offered after the limit is reached add nothing.
            if (Full()) return false;
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!filter->Wants(object)) return true;
            const btCollisionShape* shape = object->getCollisionShape();
            const btTransform& t = object->getWorldTransform();
            if (!shape->isCompound()) {
                Collider* c = PhysicsWorld::ColliderOf(object, -1);
                if (filter->Wants(c) && tester->Touches(*shape, t)) Add(c);
                return true;
            }
            auto* compound = static_cast<const btCompoundShape*>(shape);
            // The limit is tested for each part as well, since a single body can fill the buffer
            // halfway through its parts.
            for (int i = 0, n = compound->getNumChildShapes(); i < n && !Full(); ++i) {
                Collider* c = PhysicsWorld::ColliderOf(object, i);
                if (filter->Wants(c) &&
                    tester->Touches(*compound->getChildShape(i), t * compound->getChildTransform(i)))
                    Add(c);
            }
            return true;
        }
    } candidates;
    OverlapTester tester(shape, pose);
    candidates.tester = &tester;
    candidates.filter = &filter;
    candidates.out = out;
    candidates.all = all;
    candidates.stopAtFirst = stopAtFirst;
    world.ForEachProxyInAabb(FromBt(tester.Lo()), FromBt(tester.Hi()), candidates);
    // With a list the caller gets the full count; otherwise it is held to the number of entries
    // wanted.
    if (all) return candidates.count;
    return std::min(candidates.count, stopAtFirst ? 1 : int(out.size()));
}

// Walks the broadphase along a ray and tests each object it reaches. Boxes and spheres, alone or as the parts of a
// body, which is what the game is built of, get an exact test here: it hits the surface itself and costs a few
// multiplications. Any other shape goes through Bullet's own test of that object. As with Bullet, a ray that
// starts inside a shape does not see it.
class RayWalk final : public btBroadphaseRayCallback {
public:
    // Prepares the values the broadphase reads from its ray callback. They must be set before
    // rayTest is called with this object, because the tree is culled with them.
    RayWalk(RayCollector& collector, const btVector3& from, const btVector3& to)
        : collector_(collector), from_(from), segment_(to - from) {
        const btVector3 dir = segment_.normalized();
        for (int i = 0; i < 3; ++i) {
            // A ray that runs along an axis has zero components; a very large number stands in for
            // the division by zero.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
        }
        // Since dir has length 1, this is the segment's length, the distance at which the tree
        // walk ends.
        m_lambda_max = dir.dot(segment_);
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at the very origin cannot be beaten. When all hits are collected the limit is not
        // lowered, so this does not cut that search short.
        if (collector_.m_closestHitFraction == btScalar(0)) return false;
        // Bullet's own per-object test takes the object as mutable, as btCollisionWorld::rayTest does.
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Goes through the object's own handle because needsCollision takes a mutable proxy and
        // the one passed in is const.
        if (!collector_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (!shape->isCompound()) {
            if (IsExact(*shape))
                Test(object, *shape, pose, -1);
            else
                btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape, pose, collector_);
            return true;
        }
        auto* compound = static_cast<const btCompoundShape*>(shape);
        const int n = compound->getNumChildShapes();
        // One part that is neither box nor sphere sends the whole body to Bullet. Mixing both
        // routes would test the exact parts twice, as Bullet's call covers every part.
        for (int i = 0; i < n; ++i)
            if (!IsExact(*compound->getChildShape(i))) {
                btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape, pose, collector_);
                return true;
            }
        for (int i = 0; i < n; ++i)
            Test(object, *compound->getChildShape(i), pose * compound->getChildTransform(i), i);
        return true;
    }

private:
    static bool IsExact(const btCollisionShape& shape) {
        return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    }

    // Reports the entry into one box or sphere; `part` is its index in the body's compound (-1 for none).
    void Test(const btCollisionObject* object, const btCollisionShape& shape, const btTransform& pose, int part) {
        btScalar fraction;
        btVector3 normal;
        const bool hit =
            shape.getShapeType() == BOX_SHAPE_PROXYTYPE
                ? Box(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), pose, fraction, normal)
                : Sphere(static_cast<const btSphereShape&>(shape).getRadius(), pose.getOrigin(), fraction, normal);
        // Drops hits that are no nearer than the current limit before the collector does its work.
        if (!hit || fraction >= collector_.m_closestHitFraction) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        // Fills the field the way Bullet does for compounds, so that HitCollider finds the right
        // part whichever route reported the hit.
        info.m_triangleIndex = part;
        btCollisionWorld::LocalRayResult result(object, &info, normal, fraction);
        // The info lives on this stack frame; that is enough because the collector takes out what
        // it needs during the call. True says the normal is already in world space.
        collector_.addSingleResult(result, true);
    }

    // Slabs in the box's own space.
    bool Box(const btVector3& half, const btTransform& pose, btScalar& fraction, btVector3& normal) const {
        // Start and segment are brought into box space, where the faces line up with the axes. The
        // segment keeps its full length, so the values of t below are fractions of the ray.
        const btVector3 o = pose.invXform(from_);
        const btVector3 d = pose.getBasis().transpose() * segment_;
        btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: the ray misses if it starts outside them, and
            // otherwise the axis sets no limit. Dividing by a value this small would not give
            // usable numbers.
            if (btFabs(d[i]) < SIMD_EPSILON) {
                if (btFabs(o[i]) > half[i]) return false;
                continue;
            }
            // The fractions at which the ray crosses the two faces. For half extent 1, a start at
            // -5 and a segment of 10, they are (-1 + 5) / 10 = 0.4 and (1 + 5) / 10 = 0.6.
            btScalar t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            // The ray is inside the box once it has entered the last pair of faces, so the largest
            // entry counts, and its axis names the face that was hit.
            if (t1 > enter) {
                enter = t1;
                axis = i;
            }
            exit = std::min(exit, t2);
            // Leaving one pair of faces before entering another means the ray passes beside the
            // box.
            if (enter > exit) return false;
        }
        // A negative entry means the ray starts inside the box or has it behind; above 1 the box
        // lies past the ray's end.
        if (axis < 0 || enter < 0 || enter > 1) return false;
        btVector3 local(0, 0, 0);
        // The face that was hit looks against the ray: moving along +x enters through the face
        // whose normal is -x.
        local[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
        normal = pose.getBasis() * local;
        fraction = enter;
        return true;
    }

    // Solves |m + segment * t| = radius for the smaller t, the entry point. For radius 1, a centre
    // 5 ahead and a segment of 10: c = 24, b = -50, a = 100, disc = 2500 - 2400 = 100, so t = (50
    // - 10) / 100 = 0.4, a distance of 4.
    bool Sphere(btScalar radius, const btVector3& center, btScalar& fraction, btVector3& normal) const {
        const btVector3 m = from_ - center;
        const btScalar c = m.length2() - radius * radius;
        if (c < 0) return false;  // starts inside
        const btScalar b = m.dot(segment_);
        if (b > 0) return false;  // outside and heading away
        const btScalar a = segment_.length2();
        const btScalar disc = b * b - a * c;
        // No real solution: the line misses the sphere.
        if (disc < 0) return false;
        const btScalar t = (-b - btSqrt(disc)) / a;
        if (t > 1) return false;
        // Rounding can put a start on the surface just below 0, so the result is held at 0.
        fraction = std::max(t, btScalar(0));
        normal = (m + segment_ * fraction).normalized();
        return true;
    }

    RayCollector& collector_;
    btVector3 from_, segment_;
    btTransform fromPose_, toPose_;
};

// Bounds the length so that an infinite or huge distance still gives a finite end point, and a
// negative one becomes 0, which the callers turn away.
float CastLength(float maxDistance) {
    return std::clamp(maxDistance, 0.0f, Physics::kMaxCastDistance);
}

// Casts the ray; with `all` every collider it hits, else the closest.
int Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
         QueryTriggerInteraction query, std::span<RaycastHit> out, bool all, std::vector<RaycastHit>* overflow) {
    const Vector3 dir = direction.Normalized();
    const float length = CastLength(maxDistance);
    // Without a direction or a length there is no ray, and the collector writes to the first slot,
    // so the buffer must not be empty. The negated comparison also catches NaN, which length <= 0
    // would let through.
    if (dir == Vector3::zero() || !(length > 0) || out.empty()) return 0;
    PhysicsWorld& world = PhysicsWorld::Get();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector collector(QueryFilter::Make(world, layerMask, query), from, to, length, out, all);
    collector.overflow = overflow;
    RayWalk walk(collector, from, to);
    world.Bullet().getBroadphase()->rayTest(from, to, walk);
    // Hits arrive in tree order, not by distance. Only the filled part of the buffer is sorted;
    // overflow hits are left to the caller.
    if (all)
        std::sort(out.begin(), out.begin() + collector.count,
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return collector.count;
}

}  // namespace

// ---- settings ----

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().GetGravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().GetQueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

// ---- rays ----

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, query);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction query) {
    // The caller's hit serves as a buffer of one, so it stays untouched when nothing is hit.
    return Cast(origin, direction, maxDistance, layerMask, query, std::span<RaycastHit>(&hit, 1), false, nullptr) > 0;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction query) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, query);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction query) {
    // The buffer must have a size up front, because the cast writes into it rather than growing
    // it; hits past the first 16 colliders go to the second list.
    std::vector<RaycastHit> hits(16);
    std::vector<RaycastHit> more;
    int n = Cast(origin, direction, maxDistance, layerMask, query, hits, true, &more);
    hits.resize(size_t(n));
    if (!more.empty()) {
        hits.insert(hits.end(), more.begin(), more.end());
        // The buffer kept the nearest per collider only among its own; merge the rest the same way.
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.colliderRef.GetObjectId().index != b.colliderRef.GetObjectId().index
                       ? a.colliderRef.GetObjectId().index < b.colliderRef.GetObjectId().index
                       : a.distance < b.distance;
        });
        hits.erase(std::unique(hits.begin(), hits.end(),
                               [](const RaycastHit& a, const RaycastHit& b) { return a.colliderRef == b.colliderRef; }),
                   hits.end());
        // The grouping lost the order by distance, so it is restored for the result.
        std::sort(hits.begin(), hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    }
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction query) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, query);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction query) {
    // Without an overflow list, a full buffer ends up with the nearest hits, sorted by distance.
    return Cast(origin, direction, maxDistance, layerMask, query, results, true, nullptr);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction query) {
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, query);
}

// ---- sphere casts ----

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction query) {
    const Vector3 dir = direction.Normalized();
    const float length = CastLength(maxDistance);
    // A radius of 0 is refused here, unlike in the overlap queries, which accept it.
    if (dir == Vector3::zero() || !(length > 0) || !(radius > 0)) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    SweepCollector collector(QueryFilter::Make(world, layerMask, query), length);
    world.Bullet().convexSweepTest(&sphere, from, to, collector);
    // Copied only on success, so a miss leaves the caller's hit as it was.
    if (collector.found) hit = collector.hit;
    return collector.found;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction query) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, query);
}

// ---- overlaps ----

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                   int layerMask, QueryTriggerInteraction query) {
    // Written as a negation so that a NaN radius is refused along with negative ones; 0 passes and
    // tests a single point.
    if (results.empty() || !(radius >= 0)) return 0;
    PhysicsWorld& world = PhysicsWorld::Get();
    btSphereShape sphere(radius);
    return Overlap(world, sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)),
                   QueryFilter::Make(world, layerMask, query), results, nullptr, false);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Ref<Collider>> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction query) {
    if (results.empty()) return 0;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Negative half extents, as from a mirrored scale, are read as their size.
    btBoxShape box(ToBt(Vector3(Mathf::Abs(halfExtents.x), Mathf::Abs(halfExtents.y), Mathf::Abs(halfExtents.z))));
    // The orientation is normalized because a quaternion of another length is not a pure rotation.
    return Overlap(world, box, ToBt(center, orientation.Normalized()), QueryFilter::Make(world, layerMask, query),
                   results, nullptr, false);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                  QueryTriggerInteraction query) {
    std::vector<Ref<Collider>> found;
    if (!(radius >= 0)) return found;
    PhysicsWorld& world = PhysicsWorld::Get();
    btSphereShape sphere(radius);
    // The empty buffer is fine here: with a list given, the buffer is neither written nor used as
    // a limit.
    Overlap(world, sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)),
            QueryFilter::Make(world, layerMask, query), {}, &found, false);
    return found;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction query) {
    if (!(radius >= 0)) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    btSphereShape sphere(radius);
    Ref<Collider> one;
    // Stops at the first match, so one slot is enough, and the reference in it is thrown away.
    return Overlap(world, sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)),
                   QueryFilter::Make(world, layerMask, query), std::span<Ref<Collider>>(&one, 1), nullptr, true) > 0;
}

}  // namespace engine
