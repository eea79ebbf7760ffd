/*
 * Keeps the engine's colliders, bodies and joints in step with a Bullet world. A physics step
 * pushes changed transforms into Bullet, advances it once, writes moved bodies back and then
 * updates contacts; between steps, Update shows interpolated poses. Change stamps tell which
 * transforms were written since the world last saw them, so a write made here must be followed by
 * RecordStamps or it would return as a teleport. A solid collider under a body lends it its shape;
 * a trigger, or a collider without a body, has a Bullet object of its own.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::DynamicsWorld;
using physics::FromBt;
using physics::kDynamic;
using physics::kMixedLayers;
using physics::kTrigger;
using physics::PairFilter;
using physics::RotationOf;
using physics::ToBt;

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// The world pose of an object's transform, without scale.
Pose PoseOf(const Transform& t) {
    return {t.GetPosition(), t.GetRotation()};
}

// The pose of the shape: the object's pose moved to the shape's (scaled) centre.
Pose ShapePoseOf(const Collider& c) {
    const Transform& t = *c.GetTransform();
    return {t.TransformPoint(c.GetShapeCenter()), t.GetRotation()};
}

// Allows a distance of 1e-6 (1e-12 squared), so rounding in a recomputed relative pose does not
// count as a change. The dot product is taken without its sign because q and -q are the same
// rotation.
bool SamePose(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    return (p0 - p1).SqrMagnitude() < 1e-12f && Mathf::Abs(Quaternion::Dot(q0, q1)) > 1.0f - 1e-7f;
}

// Counts ancestors, so a root gives 0. WriteBack sorts by it to reach parents before their
// children.
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->GetParent(); p; p = p->GetParent())
        ++depth;
    return depth;
}

}  // namespace

// The world is handed pointers to the dispatcher, broadphase, solver and configuration. Members
// are built from top to bottom and destroyed in reverse, so world must stay declared below them.
struct PhysicsWorld::Impl {
    explicit Impl(const LayerCollisionMatrix& matrix) : world(&dispatcher, &broadphase, &solver, &config, matrix) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders are put to sleep and moved by hand, so only moving things get their bounds refreshed.
        world.setForceUpdateAllAabbs(false);
    }
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    // Shared by bodies that have no usable collider, as a Bullet body in the world needs some
    // shape.
    btEmptyShape emptyShape;
    DynamicsWorld world;
    btNodeStack queryStack;  // reused by box queries over the broadphase trees
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(matrix_)), contacts_(std::make_unique<ContactTracker>()) {
    impl_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (they should not) are cut loose rather than left pointing at it.
    for (Joint* j : joints_) {
        // Constraints go before the bodies, because each one refers to the bodies it links.
        if (j->constraint_) impl_->world.removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        j->world_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        impl_->world.removeRigidBody(b->body_.get());
        b->body_.reset();
        b->ownShape_.reset();
        b->solids_.clear();
        b->triggers_.clear();
        b->world_ = nullptr;
        b->listIndex_ = -1;
    }
    for (Collider* c : colliders_) {
        // Solid colliders on a body have no object here. Their shapes were used by the body, which
        // the loop above has already destroyed, so they can now be freed.
        if (c->object_) impl_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->shape_.reset();
        c->attached_ = nullptr;
        c->world_ = nullptr;
        c->listIndex_ = -1;
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    return Application::Require().GetOrAddSystem<PhysicsWorld>();
}

// Gives null when there is no current application, where Get requires one.
PhysicsWorld* PhysicsWorld::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<PhysicsWorld>() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() {
    return impl_->world;
}

// Hands the callback each proxy whose bounds meet the box, from both broadphase trees (Bullet
// keeps moving and resting proxies apart). Only bounds are compared, so an exact test is left to
// the callback. The traversal borrows the shared queryStack; a callback that started another such
// query would empty the stack under this one.
void PhysicsWorld::ForEachProxyInAabb(const Vector3& lo, const Vector3& hi, btBroadphaseAabbCallback& callback) {
    struct Leaves final : btDbvt::ICollide {
        btBroadphaseAabbCallback* callback;
        void Process(const btDbvtNode* leaf) override { callback->process(static_cast<btDbvtProxy*>(leaf->data)); }
    } leaves;
    leaves.callback = &callback;
    const btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(lo), ToBt(hi));
    for (btDbvt& set : impl_->broadphase.m_sets)
        if (set.m_root) set.collideTVNoStackAlloc(set.m_root, volume, impl_->queryStack, leaves);
}

// Finds the owner through the user pointer that Attach puts on each shape. childIndex counts only
// for a compound, where an index out of range gives null; a body using its lone collider's shape
// directly ignores it. The shared empty shape carries no pointer and gives null too.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// ---- settings ----

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    // Bullet's call overwrites the gravity of awake bodies, so ApplyGravity on each body has to
    // come after it.
    impl_->world.setGravity(ToBt(gravity));
    // Bullet skips sleeping bodies; they must wake into the new gravity too.
    for (Rigidbody* b : bodies_)
        b->ApplyGravity(gravity_);
}

int PhysicsWorld::GetSolverIterations() const {
    return impl_->world.getSolverInfo().m_numIterations;
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    // Zero or a negative count becomes 1, so contacts and joints still get a solver pass.
    impl_->world.getSolverInfo().m_numIterations = std::max(1, iterations);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers are bits in 32-bit masks, so a number outside 0 to 31 has no bit.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
        throw ArgumentError("Layer numbers must be between 0 and 31", "layer");
    // Skips the refresh of every collider and body when the pair already has the wanted state.
    if (matrix_.IsIgnored(layerA, layerB) == ignore) return;
    matrix_.SetIgnore(layerA, layerB, ignore);
    RefreshAllFilters();
}

void PhysicsWorld::ConfigureFromJson(const nlohmann::json& settings) {
    Configure(PhysicsSettings::FromJson(settings));
}

// Applies what could be read and leaves unset members at their current values. Problems are logged
// and do not stop the rest.
void PhysicsWorld::Configure(const PhysicsSettings& settings) {
    for (const std::string& problem : settings.problems)
        Debug::LogWarning("Physics settings: " + problem);
    // Names first: the pairs below may use them.
    for (const auto& [layer, name] : settings.layerNames)
        GameObject::SetLayerName(layer, name);
    if (settings.gravity) SetGravity(*settings.gravity);
    if (settings.fixedTimestep) Time::SetFixedDeltaTime(*settings.fixedTimestep);
    if (settings.solverIterations) SetSolverIterations(*settings.solverIterations);
    if (settings.queriesHitTriggers) SetQueriesHitTriggers(*settings.queriesHitTriggers);
    // A number wins over a name. A name that resolves to a negative number is reported below with
    // the text from the settings, so one bad pair does not stop the others.
    auto layerOf = [](const PhysicsSettings::LayerRef& ref) {
        return ref.number >= 0 ? ref.number : GameObject::NameToLayer(ref.name);
    };
    for (const auto& [a, b] : settings.ignoredPairs) {
        const int la = layerOf(a), lb = layerOf(b);
        if (la < 0 || lb < 0)
            Debug::LogWarning("Physics settings: bad layer pair [" +
                              (a.number >= 0 ? std::to_string(a.number) : a.name) + ", " +
                              (b.number >= 0 ? std::to_string(b.number) : b.name) + "]");
        else
            IgnoreLayerCollision(la, lb, true);
    }
}

// ---- stepping ----

void PhysicsWorld::PhysicsStep(float dt) {
    if (shutDown_) return;
    // Damping and the joints' breaking thresholds are worked out from the step length, so a new
    // length means computing both again before the step.
    if (dt != stepLength_) {
        stepLength_ = dt;
        for (Rigidbody* b : bodies_)
            b->ApplyDamping(dt);
        for (Joint* j : joints_)
            RefreshJoint(*j);
    }
    PushTransforms();
    for (size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i]->constraint_) joints_[i]->BeforeStep(dt);
    // Zero substeps makes Bullet advance once by exactly dt instead of cutting the time into fixed
    // steps of its own.
    impl_->world.stepSimulation(dt, 0, dt);
    ++stepCount_;
    // Comes before the contact update, so the transforms already hold the poses after the step
    // when contacts are handled.
    WriteBack();
    contacts_->Update(impl_->dispatcher, matrix_);
    // Joints Bullet found overloaded.
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint* j = joints_[i];
        // Bullet disables a constraint once its impulse passes the threshold set in RefreshJoint.
        if (j->constraint_ && !j->constraint_->isEnabled()) j->Break();
    }
}

void PhysicsWorld::SyncTransforms() {
    PushTransforms();
}

// Works in two passes. The first moves static colliders and marks bodies whose parts moved or
// changed layer; the second handles the bodies. Ten parts shifted within one body thus cost one
// rebuild, not ten. Only a new owner or scale is dealt with on the spot, through Detach and
// Attach.
void PhysicsWorld::PushTransforms() {
    btDiscreteDynamicsWorld& world = impl_->world;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        const int layer = c.GetGameObject()->GetLayer();
        const uint32_t stamp = c.transform_->GetChangeStamp();
        if (stamp == c.stamp_ && layer == c.layer_) continue;
        if (layer != c.layer_) {
            c.layer_ = layer;
            if (c.object_) {
                btBroadphaseProxy* proxy = c.object_->getBroadphaseHandle();
                // The new bits must be written before the refresh, which replaces the proxy with
                // one built from these fields. The pointer read above must not be used after it.
                proxy->m_collisionFilterGroup = FilterGroup(layer);
                proxy->m_collisionFilterMask = FilterMask(layer);
                world.refreshBroadphaseProxy(c.object_.get());
            } else if (c.attached_) {
                // A solid part has no proxy of its own; its layer is merged into the body's filter
                // in the second pass.
                c.attached_->filterDirty_ = true;
            }
        }
        if (stamp == c.stamp_) continue;
        c.stamp_ = stamp;
        Rigidbody* body = FindBodyFor(c);
        const Vector3 scale = c.transform_->GetLossyScale();
        // The shape is created for one scale, so a new scale needs a new shape, just as a new
        // owner does. Attach also records the stamp and layer again.
        if (body != c.attached_ || !(scale == c.scale_)) {
            Detach(c);
            Attach(c);
            continue;
        }
        if (!body) {
            Pose pose = ShapePoseOf(c);
            c.object_->setWorldTransform(ToBt(pose.position, pose.rotation));
            // Bullet refreshes bounds only for moving things here, so a static collider moved by
            // hand needs its own refresh.
            world.updateSingleAabb(c.object_.get());
            continue;
        }
        Pose shape = ShapePoseOf(c);
        Pose owner = PoseOf(*body->transform_);
        const Quaternion inv = Quaternion::Inverse(owner.rotation);
        // Expresses the shape's pose in the body's frame. With an unrotated body at (5, 0, 0) and
        // a shape at (5, 2, 0), this gives (0, 2, 0).
        const Vector3 localPosition = inv * (shape.position - owner.position);
        const Quaternion localRotation = inv * shape.rotation;
        // A write to the body's own transform moves its colliders' stamps too; only a real change counts.
        if (SamePose(localPosition, localRotation, c.localPosition_, c.localRotation_)) continue;
        c.localPosition_ = localPosition;
        c.localRotation_ = localRotation;
        // A trigger has its own object and only needs to be placed again, while a solid is baked
        // into the body's shape, which must be rebuilt.
        if (c.object_)
            body->triggersDirty_ = true;
        else
            body->shapeDirty_ = true;
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        btRigidBody& rb = *b.body_;
        // A rebuild sets the filter as well and clears filterDirty_, so the lighter update is
        // needed only without one.
        if (b.shapeDirty_)
            RebuildBody(b);
        else if (b.filterDirty_)
            UpdateBodyFilter(b);
        bool moved = false;
        const uint32_t stamp = b.transform_->GetChangeStamp();
        if (stamp != b.stamp_) {
            b.stamp_ = stamp;
            Pose pose = PoseOf(*b.transform_);
            // Bullet places a body by its centre of mass, the transform by the object's origin. An
            // unrotated object at (3, 0, 0) with its centre at (0, 0.5, 0) goes to (3, 0.5, 0).
            btTransform target = ToBt(pose.position + pose.rotation * b.centerOfMass_, pose.rotation);
            rb.setWorldTransform(target);
            // A kinematic body sweeps to its target (Bullet derives its velocity); a dynamic one teleports.
            if (!b.kinematic_) {
                rb.setInterpolationWorldTransform(target);
                rb.activate(true);
            }
            // Both ends of the interpolation get the new pose, so Update does not glide across the
            // jump.
            b.previousPosition_ = b.currentPosition_ = pose.position;
            b.previousRotation_ = b.currentRotation_ = pose.rotation;
            moved = true;
        }
        // Applied after the transform, so a requested move wins when both were written since the
        // last push.
        if (b.hasMove_) {
            b.hasMove_ = false;
            btTransform target = ToBt(b.movePosition_ + b.moveRotation_ * b.centerOfMass_, b.moveRotation_);
            rb.setWorldTransform(target);
            if (b.kinematic_) {
                // Tells WriteBack to copy this pose to the transform; it otherwise skips kinematic
                // bodies, whose transform normally leads.
                b.movedByBody_ = true;
            } else {
                rb.setInterpolationWorldTransform(target);
                rb.activate(true);
            }
            moved = true;
        }
        if (moved || b.triggersDirty_) {
            world.updateSingleAabb(&rb);
            PlaceTriggers(b);
        }
        // Taken after the pushes and before Bullet runs, so it holds the velocity with which the
        // body enters the step.
        b.stepVelocity_ = FromBt(rb.getLinearVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    if (!bodiesSorted_) {
        for (Rigidbody* b : bodies_)
            b->depth_ = Depth(b->transform_);
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
        // Sorting moves the bodies, and RemoveBody finds its slot through listIndex_.
        for (size_t i = 0; i < bodies_.size(); ++i)
            bodies_[i]->listIndex_ = int(i);
        bodiesSorted_ = true;
    }
    // Parents first, so a child body's write lands on its parent's new pose.
    bool any = false;
    for (Rigidbody* b : bodies_) {
        btRigidBody& rb = *b->body_;
        b->written_ = false;
        // Contacts wake a body with a plain activate; one that must never sleep goes back to that.
        if (!b->kinematic_ && b->sleepThreshold_ <= 0 && rb.getActivationState() == ACTIVE_TAG)
            rb.forceActivationState(DISABLE_DEACTIVATION);
        if (b->kinematic_) {
            if (!b->movedByBody_) continue;
            b->movedByBody_ = false;
        } else if (!rb.isActive()) {
            // A sleeping body stands still. Closing the gap between the two poses keeps Update
            // from replaying its last movement.
            b->previousPosition_ = b->currentPosition_;
            b->previousRotation_ = b->currentRotation_;
            continue;
        }
        const btTransform& t = rb.getWorldTransform();
        const Quaternion rotation = RotationOf(t);
        // Undoes the shift made when pushing: the centre of mass minus the rotated offset is the
        // object's origin.
        const Vector3 position = FromBt(t.getOrigin()) - rotation * b->centerOfMass_;
        b->previousPosition_ = b->currentPosition_;
        b->previousRotation_ = b->currentRotation_;
        b->currentPosition_ = position;
        b->currentRotation_ = rotation;
        b->transform_->SetPositionAndRotation(position, rotation);
        b->written_ = true;
        any = true;
    }
    if (!any) return;
    for (Rigidbody* b : bodies_) {
        if (!b->written_) continue;
        // Queries after the step should see the new bounds, not the ones from before it.
        impl_->world.updateSingleAabb(b->body_.get());
        PlaceTriggers(*b);
        // Marks these writes as seen; otherwise the next push would take them for teleports.
        RecordStamps(*b);
    }
}

void PhysicsWorld::Update() {
    // Before the first step there is no pair of poses to blend.
    if (shutDown_ || stepCount_ == 0) return;
    const float dt = Time::fixedDeltaTime();
    if (!(dt > 0)) return;
    // The share of a step that has passed since the last one. With a step of 0.02 s, a time of
    // 1.005 and a fixed time of 1.0 it is 0.25.
    const float alpha = std::clamp(float((Time::time() - Time::fixedTime()) / dt), 0.0f, 1.0f);
    for (Rigidbody* b : bodies_) {
        if (b->interpolation_ == RigidbodyInterpolation::None || b->kinematic_) continue;
        // A transform written since the step wins; it is pushed as a teleport.
        if (b->transform_->GetChangeStamp() != b->stamp_) continue;
        Vector3 position;
        Quaternion rotation;
        // Blends the last two poses, so the picture trails the simulation by up to one step.
        if (b->interpolation_ == RigidbodyInterpolation::Interpolate) {
            position = Vector3::Lerp(b->previousPosition_, b->currentPosition_, alpha);
            rotation = Quaternion::Slerp(b->previousRotation_, b->currentRotation_, alpha);
        } else {
            // Runs ahead from the newest pose, as alpha * dt is the time since the step: at speed
            // 10 with alpha 0.25 and dt 0.02 that adds 0.05. The rotation is held.
            position = b->currentPosition_ + FromBt(b->body_->getLinearVelocity()) * (alpha * dt);
            rotation = b->currentRotation_;
        }
        b->transform_->SetPositionAndRotation(position, rotation);
        // The shown pose must not reach Bullet, whose body keeps the true one.
        RecordStamps(*b);
    }
}

void PhysicsWorld::Shutdown() {
    shutDown_ = true;
    contacts_->Clear();
}

void PhysicsWorld::PlaceTriggers(Rigidbody& b) {
    b.triggersDirty_ = false;
    if (b.triggers_.empty()) return;
    // Takes the centre-of-mass offset back out of Bullet's pose, since localPosition_ is measured
    // from the object's origin.
    const btTransform owner =
        b.body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b.centerOfMass_));
    for (Collider* c : b.triggers_) {
        c->object_->setWorldTransform(owner * ToBt(c->localPosition_, c->localRotation_));
        impl_->world.updateSingleAabb(c->object_.get());
    }
}

// Takes the current transforms as already known to the world. The colliders are included because
// writing a body's transform changes their stamps too.
void PhysicsWorld::RecordStamps(Rigidbody& b) {
    b.stamp_ = b.transform_->GetChangeStamp();
    for (Collider* c : b.solids_)
        c->stamp_ = c->transform_->GetChangeStamp();
    for (Collider* c : b.triggers_)
        c->stamp_ = c->transform_->GetChangeStamp();
}

// ---- colliders ----

int PhysicsWorld::FilterGroup(int layer) const {
    // One bit per layer, so layer 3 gives 8. The shift is unsigned to let layer 31 use the top
    // bit.
    return int(1u << unsigned(layer));
}
int PhysicsWorld::FilterMask(int layer) const {
    return int(matrix_.Row(layer));
}

// Searches from the collider's own object upwards and returns the nearest body in this world. The
// world_ check lets RemoveBody hide a departing body, so its colliders find the next one up.
Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (const Transform* t = c.GetTransform(); t; t = t->GetParent())
        for (Component* comp : t->GetGameObject()->GetComponents())
            if (auto* b = dynamic_cast<Rigidbody*>(comp); b && b->world_ == this) return b;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.transform_ = c.GetTransform();
    c.id_ = nextSerial_++;
    ++c.serial_;
    c.listIndex_ = int(colliders_.size());
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.world_ != this) return;
    // Contacts are dropped while the collider still has its shape and body.
    contacts_->Drop(c);
    Detach(c);
    const int i = c.listIndex_;
    // The last collider fills the gap, which is quick but does not keep the order. If c is itself
    // the last, it is copied onto itself, and listIndex_ becomes -1 only afterwards.
    colliders_[size_t(i)] = colliders_.back();
    colliders_[size_t(i)]->listIndex_ = i;
    colliders_.pop_back();
    c.listIndex_ = -1;
    c.world_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c.world_ != this) return;
    Detach(c);
    Attach(c);
}

// Expects a collider without a shape, either new or just detached. Layer, stamp and scale are
// recorded here, so the next push does not see the collider as changed.
void PhysicsWorld::Attach(Collider& c) {
    Transform& t = *c.transform_;
    c.attached_ = FindBodyFor(c);
    c.layer_ = c.GetGameObject()->GetLayer();
    c.stamp_ = t.GetChangeStamp();
    c.scale_ = t.GetLossyScale();
    c.shape_ = c.CreateShape(c.scale_);
    // ColliderOf reads this raw pointer, so the shape must not outlive the collider.
    c.shape_->setUserPointer(&c);
    if (Rigidbody* body = c.attached_) {
        Pose shape = ShapePoseOf(c);
        Pose owner = PoseOf(*body->transform_);
        const Quaternion inv = Quaternion::Inverse(owner.rotation);
        c.localPosition_ = inv * (shape.position - owner.position);
        c.localRotation_ = inv * shape.rotation;
        if (c.isTrigger_) {
            MakeOwnObject(c);
            body->triggers_.push_back(&c);
            PlaceTriggers(*body);
        } else {
            body->solids_.push_back(&c);
            RebuildBody(*body);
        }
        return;
    }
    MakeOwnObject(c);
}

void PhysicsWorld::MakeOwnObject(Collider& c) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setUserPointer(&c);
    object->setFriction(c.friction_);
    object->setRestitution(c.bounciness_);
    // A trigger on a body is moved from outside by PlaceTriggers, which Bullet calls kinematic;
    // without a body the object is static.
    int flags = c.attached_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserIndex(c.isTrigger_ ? kTrigger : 0);
    object->setUserIndex2(c.attached_ ? int(c.attached_->serial_) : 0);
    if (c.attached_) {
        // Rides along with its body; kept awake so it still sees bodies that sleep.
        object->setWorldTransform(c.attached_->body_->getWorldTransform() *
                                  btTransform(btQuaternion::getIdentity(), ToBt(-c.attached_->centerOfMass_)) *
                                  ToBt(c.localPosition_, c.localRotation_));
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        Pose pose = ShapePoseOf(c);
        object->setWorldTransform(ToBt(pose.position, pose.rotation));
        object->forceActivationState(ISLAND_SLEEPING);
    }
    impl_->world.addCollisionObject(object.get(), FilterGroup(c.layer_), FilterMask(c.layer_));
    c.object_ = std::move(object);
}

void PhysicsWorld::Detach(Collider& c) {
    if (c.object_) {
        // Bullet must let go of the object before it is freed.
        impl_->world.removeCollisionObject(c.object_.get());
        c.object_.reset();
        if (c.attached_) std::erase(c.attached_->triggers_, &c);
    } else if (Rigidbody* body = c.attached_) {
        // Leaves the list before the rebuild, which would otherwise take the shape in again. A
        // body being removed already has a null world_ and is not rebuilt.
        std::erase(body->solids_, &c);
        // The body lets go of the shape before it is destroyed.
        if (body->world_ == this) RebuildBody(*body);
    }
    c.shape_.reset();
    c.attached_ = nullptr;
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.world_) return;
    b.world_ = this;
    b.transform_ = b.GetTransform();
    b.serial_ = nextSerial_++;
    b.listIndex_ = int(bodies_.size());
    bodies_.push_back(&b);
    bodiesSorted_ = false;

    // Starts without mass and with the empty shape. RebuildBody fills in the real values and is
    // also what adds the body to Bullet's world.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &impl_->emptyShape);
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    Pose pose = PoseOf(*b.transform_);
    b.previousPosition_ = b.currentPosition_ = pose.position;
    b.previousRotation_ = b.currentRotation_ = pose.rotation;
    b.body_->setWorldTransform(ToBt(pose.position + pose.rotation * b.centerOfMass_, pose.rotation));
    b.body_->setInterpolationWorldTransform(b.body_->getWorldTransform());
    b.ApplyDamping(stepLength_);
    b.ApplyFactors();
    b.ApplyActivation();

    // Colliders below that were static, or belonged to a body further up, are this body's now.
    std::vector<Collider*> below;
    b.GetGameObject()->GetComponentsInChildren<Collider>(below);
    for (Collider* c : below) {
        // Skips colliders that already belong here or that have a nearer body between them and
        // this one.
        if (c->world_ != this || c->attached_ == &b || FindBodyFor(*c) != &b) continue;
        Detach(*c);
        Attach(*c);
    }
    // Still needed when the loop attached nothing: a body without colliders must also get into
    // Bullet's world.
    RebuildBody(b);
    RecordStamps(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.world_ != this) return;
    // Cleared first because three helpers look at it: RefreshJoint then makes no new constraint to
    // this body, FindBodyFor passes over it, and Detach does not rebuild it.
    b.world_ = nullptr;
    // Joints let go first, then the Bullet body, and only then the shapes it used.
    RefreshJointsOf(&b);
    impl_->world.removeRigidBody(b.body_.get());
    // The shapes are freed further down, so the body must no longer point at them.
    b.body_->setCollisionShape(&impl_->emptyShape);
    // Works on a copy, since Detach erases from both lists.
    std::vector<Collider*> parts = b.solids_;
    parts.insert(parts.end(), b.triggers_.begin(), b.triggers_.end());
    // Colliders that stay in the world go to the next body up, or become static.
    for (Collider* c : parts) {
        Detach(*c);
        const bool staying =
            c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !c->GetGameObject()->IsBeingDestroyed();
        if (staying)
            Attach(*c);
        else
            c->stamp_ = c->transform_->GetChangeStamp();  // its own OnDisable follows; until then it has no shape
    }
    b.body_.reset();
    b.ownShape_.reset();
    b.solids_.clear();
    b.triggers_.clear();
    const int i = b.listIndex_;
    bodies_[size_t(i)] = bodies_.back();
    bodies_[size_t(i)]->listIndex_ = i;
    bodies_.pop_back();
    b.listIndex_ = -1;
    // Moving the last body into the gap can break the order by depth that WriteBack needs.
    bodiesSorted_ = false;
}

void PhysicsWorld::BodyShapeChanged(Rigidbody& b) {
    if (b.world_ == this) RebuildBody(b);
}

void PhysicsWorld::BodyKindChanged(Rigidbody& b) {
    if (b.world_ != this) return;
    btRigidBody& rb = *b.body_;
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // Motion from before the switch is dropped, both the velocities and the interpolation state,
    // so the body starts its new kind at rest.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    b.movedByBody_ = false;
    // Mass, filter kind and the world's body lists all follow the kind; a rebuild sets them together.
    RebuildBody(b);
}

void PhysicsWorld::BodyTeleported(Rigidbody& b) {
    if (b.world_ != this) return;
    // Sets both poses alike, so Update does not draw a slide from the old place to the new.
    b.previousPosition_ = b.currentPosition_ = b.GetPosition();
    b.previousRotation_ = b.currentRotation_ = b.GetRotation();
    b.transform_->SetPositionAndRotation(b.currentPosition_, b.currentRotation_);
    impl_->world.updateSingleAabb(b.body_.get());
    PlaceTriggers(b);
    RecordStamps(b);
}

// Works out the centre of mass, shape, inertia, surface values and filter again from solids_ and
// keeps the object's origin in place. The order matters: the origin is read with the old centre,
// and mass and flags are set before the body is added again.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
    btRigidBody& rb = *b.body_;
    b.shapeDirty_ = false;
    // The body's current pose is the truth (the transform may show an interpolated one).
    const btTransform& old = rb.getWorldTransform();
    const Quaternion rotation = RotationOf(old);
    // Must be read before centerOfMass_ changes below; with the new centre the object would appear
    // to jump.
    const Vector3 position = FromBt(old.getOrigin()) - rotation * b.centerOfMass_;

    // A triangle mesh cannot move under forces; a dynamic body leaves such colliders out.
    std::vector<Collider*>& parts = b.solids_;
    auto usable = [&](const Collider* c) { return b.kinematic_ || !c->shape_->isConcave(); };
    if (b.customCenterOfMass_) {
        b.centerOfMass_ = b.customCenter_;
    } else {
        // Weighs each part's position by its volume. A part of volume 1 at the origin and one of
        // volume 3 at height 4 give 12 / 4 = 3.
        Vector3 sum;
        float volume = 0;
        int count = 0;
        for (const Collider* c : parts) {
            if (!usable(c)) continue;
            const float v = c->GetVolume(c->scale_);
            sum += c->localPosition_ * v;
            volume += v;
            ++count;
        }
        if (volume > 0)
            b.centerOfMass_ = sum / volume;
        else if (count > 0) {
            // Parts without volume cannot be weighed, so their plain average is used, which also
            // avoids a division by zero.
            Vector3 mean;
            for (const Collider* c : parts)
                if (usable(c)) mean += c->localPosition_;
            b.centerOfMass_ = mean / float(count);
        } else {
            b.centerOfMass_ = Vector3::zero();
        }
    }

    // Keeps the old compound alive, as Bullet points at it until the new shape is set.
    std::unique_ptr<btCollisionShape> previous = std::move(b.ownShape_);
    btCollisionShape* shape = &impl_->emptyShape;
    int usableCount = 0;
    Collider* single = nullptr;
    float friction = 0, restitution = 0;
    unsigned layers = 0, masks = 0;
    bool warned = false;
    for (Collider* c : parts) {
        if (!usable(c)) {
            if (!warned)
                Debug::LogWarning("A non-convex MeshCollider on the dynamic body '" + b.GetGameObject()->GetName() +
                                  "' is left out; make it convex or the body kinematic.");
            warned = true;
            continue;
        }
        ++usableCount;
        single = c;
        friction += c->friction_;
        restitution += c->bounciness_;
        // The body has a single proxy for all its parts, so it takes the union of their bits.
        // Layers 3 and 8 give 8 + 256 = 264.
        layers |= 1u << unsigned(c->layer_);
        masks |= matrix_.Row(c->layer_);
    }
    // A lone collider sitting unrotated at the centre of mass can serve as the body's shape
    // directly, without a compound around it.
    if (usableCount == 1 &&
        SamePose(single->localPosition_, single->localRotation_, b.centerOfMass_, Quaternion::identity())) {
        shape = single->shape_.get();
    } else if (usableCount > 0) {
        // Children are placed relative to the centre of mass, which is the origin of a Bullet
        // body.
        auto compound = std::make_unique<btCompoundShape>(false, usableCount);
        for (Collider* c : parts)
            if (usable(c))
                compound->addChildShape(ToBt(c->localPosition_ - b.centerOfMass_, c->localRotation_), c->shape_.get());
        shape = compound.get();
        b.ownShape_ = std::move(compound);
    }
    rb.setCollisionShape(shape);
    btVector3 inertia(0, 0, 0);
    // The fallback of 0.1 * mass is the inertia of a solid ball of radius 0.5: 2/5 * 0.25 = 0.1.
    if (usableCount > 0)
        shape->calculateLocalInertia(b.mass_, inertia);
    else
        inertia = btVector3(1, 1, 1) * (0.1f * b.mass_);  // a small ball's worth, for bodies with no colliders
    b.inertia_ = FromBt(inertia);
    // Surface values are averaged over the parts used, so frictions of 0.2 and 0.6 give 0.4.
    // Without parts, the earlier values stay.
    if (usableCount > 0) {
        rb.setFriction(friction / float(usableCount));
        rb.setRestitution(restitution / float(usableCount));
    }
    // Clearing the lowest set bit leaves something only when there are several: 264 & 263 is 256,
    // but 8 & 7 is 0.
    b.mixedLayers_ = usableCount > 1 && (layers & (layers - 1)) != 0;

    // The same origin with the new centre, so a change of shape does not move the object.
    const btTransform pose = ToBt(position + rotation * b.centerOfMass_, rotation);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.setUserIndex((b.kinematic_ ? 0 : kDynamic) | (b.mixedLayers_ ? kMixedLayers : 0));
    rb.setUserIndex2(int(b.serial_));
    b.ApplyMass();
    b.filterDirty_ = false;
    // Bullet sorts a body into its lists when it is added, according to its mass and flags, so a
    // change of kind takes effect only by removing and adding it again.
    if (rb.getBroadphaseHandle()) impl_->world.removeRigidBody(&rb);
    // A body with no shape of its own takes part in no pairs.
    impl_->world.addRigidBody(&rb, usableCount ? int(layers) : 0, usableCount ? int(masks) : 0);
    // Adding a body gives it the world's gravity, so its own setting has to be applied afterwards.
    b.ApplyGravity(gravity_);
    b.ApplyActivation();
    previous.reset();
    PlaceTriggers(b);
    // A joint's frames are computed when its constraint is made, so a new centre of mass calls for
    // new constraints.
    RefreshJointsOf(&b);
}

// The light path for a change of layers only: shape, mass and joints stay as they are. It must
// merge the parts by the same rules as RebuildBody, including leaving concave shapes out of a
// dynamic body.
void PhysicsWorld::UpdateBodyFilter(Rigidbody& b) {
    b.filterDirty_ = false;
    unsigned layers = 0, masks = 0;
    int count = 0;
    for (const Collider* c : b.solids_) {
        if (!b.kinematic_ && c->shape_->isConcave()) continue;
        layers |= 1u << unsigned(c->layer_);
        masks |= matrix_.Row(c->layer_);
        ++count;
    }
    b.mixedLayers_ = count > 1 && (layers & (layers - 1)) != 0;
    b.body_->setUserIndex((b.kinematic_ ? 0 : kDynamic) | (b.mixedLayers_ ? kMixedLayers : 0));
    btBroadphaseProxy* proxy = b.body_->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = count ? int(layers) : 0;
    proxy->m_collisionFilterMask = count ? int(masks) : 0;
    impl_->world.refreshBroadphaseProxy(b.body_.get());
}

// Proxies hold copies of the matrix rows, so a changed matrix has no effect until they are
// rewritten. Solid parts have no object and are covered through their body.
void PhysicsWorld::RefreshAllFilters() {
    for (Collider* c : colliders_)
        if (c->object_) {
            btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle();
            proxy->m_collisionFilterGroup = FilterGroup(c->layer_);
            proxy->m_collisionFilterMask = FilterMask(c->layer_);
            impl_->world.refreshBroadphaseProxy(c->object_.get());
        }
    for (Rigidbody* b : bodies_)
        UpdateBodyFilter(*b);
}

// ---- joints ----

void PhysicsWorld::AddJoint(Joint& j) {
    if (j.world_) return;
    j.world_ = this;
    joints_.push_back(&j);
    // May create no constraint yet. The joint stays listed, and RebuildBody tries again through
    // RefreshJointsOf when one of its bodies is added or changed.
    RefreshJoint(j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (j.world_ != this) return;
    if (j.constraint_) impl_->world.removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    std::erase(joints_, &j);
    j.world_ = nullptr;
}

void PhysicsWorld::RefreshJointsOf(const Rigidbody* b) {
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint& j = *joints_[i];
        Rigidbody* own = j.GetComponent<Rigidbody>();
        if (own == b || j.GetConnectedBody() == b) RefreshJoint(j);
    }
}

void PhysicsWorld::RefreshJoint(Joint& j) {
    if (j.world_ != this) return;
    // The old constraint goes first in every case, so each early return below leaves the joint
    // without one.
    if (j.constraint_) impl_->world.removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    if (j.broken_) return;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    Rigidbody* other = j.GetConnectedBody();
    // A joint needs its own body in this world and cannot link that body to itself.
    if (!own || own->world_ != this || own == other) return;
    if (other && other->world_ != this) return;

    btTransform frameA, frameB;
    j.ComputeFrames(*own, other, frameA, frameB);
    // Without a connected body the joint holds on to Bullet's fixed body, in effect to a point in
    // the world.
    btRigidBody& rbB = other ? *other->body_ : btTypedConstraint::getFixedBody();
    j.constraint_ = j.CreateConstraint(*own->body_, rbB, frameA, frameB);
    if (!j.constraint_) return;
    // Bullet has one threshold per constraint, so the smaller limit decides. It is an impulse,
    // force times step length: a limit of 100 with a step of 0.02 s gives 2. An infinite limit
    // sets no threshold.
    const float limit = std::min(j.breakForce_, j.breakTorque_);
    if (std::isfinite(limit)) j.constraint_->setBreakingImpulseThreshold(std::max(0.0f, limit) * stepLength_);
    // Bullet's flag asks whether to switch off collisions between the linked bodies, hence the
    // negation.
    impl_->world.addConstraint(j.constraint_.get(), !j.enableCollision_);
    // A sleeping body would not respond to the new constraint until something else woke it.
    own->body_->activate(true);
    if (other) other->body_->activate(true);
}

}  // namespace engine
