/*
 * Places a camera behind a followed transform once per late update. Place does the work in a fixed
 * order: move the pivot toward the followed point, let a locked target override yaw and pitch,
 * sweep a sphere backward to find the free distance, then write the pose. Orbit input and target
 * locking only change the angles or locked_, which the next Place turns into a pose. SetTarget
 * clears placed_, so that the first placement on a new target jumps instead of gliding.
 */
#include "engine/render/FollowOrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/CameraLookTarget.h"

namespace engine {

// Data fills these fields by name, as the tests' JSON does, without going through SetOrbit; Start
// applies the pitch limits afterwards.
FW_REGISTER_COMPONENT(FollowOrbitCamera, FW_FIELD(_target), FW_FIELD(_targetChildPath), FW_FIELD(_pivotOffset),
                      FW_FIELD(_defaultDistance), FW_FIELD(_yaw), FW_FIELD(_pitch), FW_FIELD(_minPitch),
                      FW_FIELD(_maxPitch), FW_FIELD(_followSmoothing), FW_FIELD(_collisionMask),
                      FW_FIELD(_collisionRadius), FW_FIELD(_easeOutSpeed), FW_FIELD(_snapDistance),
                      FW_FIELD(_allowTargetLock), FW_METHOD(ToggleTargetLock), FW_METHOD(CycleTargets),
                      FW_METHOD(CycleRight), FW_METHOD(CycleLeft))

void FollowOrbitCamera::SetTarget(Transform* target) {
    // A child path that finds nothing falls back to the target itself. A null target leaves
    // nothing to follow, and Place then keeps the camera where it is.
    _target = target;
    Transform* child = target && !_targetChildPath.empty() ? target->Find(_targetChildPath) : nullptr;
    // Kept as found: the child may later be taken off the target (a bar grab does) and is still followed.
    followed_ = child ? child : target;
    placed_ = false;
}

void FollowOrbitCamera::Orbit(float horizontal, float vertical, float frameTime) {
    // The frame time only tells a paused game from a running one; the angles are already amounts
    // for this frame and are not scaled by it.
    if (frameTime <= 0 || IsTargetLocked()) return;
    SetOrbit(_yaw + horizontal, _pitch + vertical);
}

void FollowOrbitCamera::SetOrbit(float yaw, float pitch) {
    // Yaw wraps and pitch stops: with the default limits, (-45, 100) becomes (315, 70).
    _yaw = Mathf::Repeat(yaw, 360.0f);
    _pitch = Mathf::Clamp(pitch, _minPitch, _maxPitch);
}

void FollowOrbitCamera::SetDefaultDistance(float distance) {
    _defaultDistance = std::max(0.0f, distance);
}

void FollowOrbitCamera::Start() {
    // A target set before Start is kept; only otherwise is the one from the data looked up.
    if (!followed_.Get()) SetTarget(_target.Get());
    SetOrbit(_yaw, _pitch);
    Place(0, true);
}

void FollowOrbitCamera::LateUpdate() {
    CameraLookTarget* locked = locked_.Get();
    if (locked && !locked->IsActive()) {
        // Cleared before the callback, so the target already finds the rig unlocked when it is
        // told.
        locked_ = nullptr;
        locked->OnFocusLost();
    }
    Place(Time::deltaTime(), false);
}

Vector3 FollowOrbitCamera::FollowPoint() const {
    return followed_->GetPosition() + _pivotOffset;
}

void FollowOrbitCamera::Place(float frameTime, bool snap) {
    if (!followed_.Get()) return;
    const Vector3 point = FollowPoint();
    // The jump is measured between successive followed points, not from pivot_, so a pivot that
    // merely lags behind does not set off a snap.
    snap = snap || !placed_ || Vector3::Distance(point, lastFollowPoint_) > _snapDistance;
    lastFollowPoint_ = point;
    if (snap || _followSmoothing <= 0)
        pivot_ = point;
    else
        pivot_ = Vector3::Lerp(pivot_, point, Mathf::Clamp01(_followSmoothing * frameTime));

    // Aims from the pivot, not the camera: the camera sits on the same line further back, so the
    // target stays on its axis. Pitch is negated because positive looks down. A target practically
    // on the pivot gives no direction, and the old angles stay.
    if (CameraLookTarget* locked = locked_.Get()) {
        const Vector3 to = locked->GetLookAtPosition() - pivot_;
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        if (to.SqrMagnitude() > 1e-8f)
            SetOrbit(std::atan2(to.x, to.z) * Mathf::Rad2Deg, -std::atan2(to.y, flat) * Mathf::Rad2Deg);
    }

    const Quaternion rotation = Quaternion::Euler(_pitch, _yaw, 0);
    const Vector3 back = rotation * Vector3::back();
    // The distance to reach, less if something is hit. Easing out from 2 to 6 at the default speed
    // of 3 covers 0.3 of the gap in a 0.1 s frame, giving 3.2.
    float allowed = _defaultDistance;
    RaycastHit hit;
    if (_collisionMask.value != 0 && Physics::SphereCast(pivot_, _collisionRadius, back, hit, _defaultDistance,
                                                         _collisionMask.value, QueryTriggerInteraction::Ignore))
        allowed = std::clamp(hit.distance, 0.0f, _defaultDistance);
    // In at once, so nothing ever stands between; out gently, so the view does not jump back.
    if (snap || allowed < currentDistance_)
        currentDistance_ = allowed;
    else
        currentDistance_ += (allowed - currentDistance_) * Mathf::Clamp01(_easeOutSpeed * frameTime);
    placed_ = true;

    Transform* self = GetTransform();
    self->SetPosition(pivot_ + back * currentDistance_);
    self->SetRotation(rotation);
}

// Gathered afresh on each call, root by root; CycleTargets steps through this order.
std::vector<CameraLookTarget*> FollowOrbitCamera::ActiveTargets() const {
    std::vector<CameraLookTarget*> all, found;
    for (GameObject* root : GameObject::AllRootObjects()) {
        found.clear();
        root->GetComponentsInChildren<CameraLookTarget>(found);
        for (CameraLookTarget* target : found)
            if (target->IsActive()) all.push_back(target);
    }
    return all;
}

// Signed turn from the current yaw, ignoring height, positive to the right: yaw 350 and a point at
// bearing 10 give 20, not -340.
float FollowOrbitCamera::YawTo(const Vector3& point) const {
    const Vector3 to = point - GetTransform()->GetPosition();
    return Mathf::DeltaAngle(_yaw, std::atan2(to.x, to.z) * Mathf::Rad2Deg);
}

void FollowOrbitCamera::LockOn(CameraLookTarget* target) {
    CameraLookTarget* old = locked_.Get();
    if (old == target) return;
    // Changed before the callbacks run, and the old target hears of its loss before the new one of
    // its gain.
    locked_ = target;
    if (old) old->OnFocusLost();
    if (target) target->OnFocusGained();
}

void FollowOrbitCamera::ToggleTargetLock() {
    if (!_allowTargetLock) return;
    if (IsTargetLocked()) {
        LockOn(nullptr);
        return;
    }
    CameraLookTarget* best = nullptr;
    float bestAngle = 0;
    for (CameraLookTarget* target : ActiveTargets()) {
        const float angle = std::fabs(YawTo(target->GetLookAtPosition()));
        if (!best || angle < bestAngle) best = target, bestAngle = angle;
    }
    LockOn(best);
}

void FollowOrbitCamera::CycleTargets() {
    const std::vector<CameraLookTarget*> targets = ActiveTargets();
    if (targets.empty()) return;
    // An unlocked rig, a locked target no longer active and the last target all lead to the first
    // one.
    auto it = std::find(targets.begin(), targets.end(), locked_.Get());
    LockOn(it == targets.end() || it + 1 == targets.end() ? targets.front() : *(it + 1));
}

void FollowOrbitCamera::CycleRight() {
    CycleSide(1);
}

void FollowOrbitCamera::CycleLeft() {
    CycleSide(-1);
}

void FollowOrbitCamera::CycleSide(float side) {
    CameraLookTarget* current = locked_.Get();
    const float from = current ? YawTo(current->GetLookAtPosition()) : 0;
    CameraLookTarget* best = nullptr;
    float bestTurn = 0;
    for (CameraLookTarget* target : ActiveTargets()) {
        if (target == current) continue;
        // Multiplying by side makes turns to the wanted side positive, and the smallest wins. With
        // bearings -30, 0 and 40 and the middle one locked, side 1 picks 40 and side -1 picks -30.
        const float turn = (YawTo(target->GetLookAtPosition()) - from) * side;
        if (turn <= 0) continue;
        if (!best || turn < bestTurn) best = target, bestTurn = turn;
    }
    if (best) LockOn(best);
}

}  // namespace engine
