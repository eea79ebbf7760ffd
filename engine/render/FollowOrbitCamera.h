#pragma once
// A third-person camera rig: it follows a target from behind at a default distance, orbits around it by yaw and
// pitch (pitch held between limits), is pulled in front of colliders of a layer mask between the target and the
// camera and eases back out once they are gone, and snaps instead of gliding when the target jumps further than
// a set distance in one frame (a teleport, a respawn). It can lock on to the scene's look targets and cycle
// through them; while locked it turns to keep the locked target in view and orbit input is ignored.
//
// Sits on the camera's object and writes that object's pose in the late phase, after everything has moved for
// the frame. World space, metres and degrees throughout; yaw 0 looks along +Z, positive pitch looks down.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/CameraLookTarget.h"

namespace engine {

class FollowOrbitCamera : public Component {
    ENGINE_COMPONENT(FollowOrbitCamera)

public:
    ///@name Target
    /// Follows `target`, or its child at the child path when it has one (looked up here, once).
    void SetTarget(Transform* target);
    /// The transform followed, or null.
    Transform* GetFollowed() const { return followed_.Get(); }

    ///@name Orbit
    /// Turns the orbit by `horizontal` degrees of yaw and `vertical` degrees of pitch (pitch kept within its
    /// limits). A frame time of 0 (a paused game) turns nothing; ignored while locked on a target.
    void Orbit(float horizontal, float vertical, float frameTime);
    float GetYaw() const { return _yaw; }
    float GetPitch() const { return _pitch; }
    /// Sets both angles at once, the pitch kept within its limits.
    void SetOrbit(float yaw, float pitch);

    ///@name Distance
    /// How far behind the target the camera sits when nothing is in the way.
    float GetDefaultDistance() const { return _defaultDistance; }
    void SetDefaultDistance(float distance);
    /// How far it sits now (shorter while pulled in front of a collider).
    float GetCurrentDistance() const { return currentDistance_; }

    ///@name Target lock
    bool AllowsTargetLock() const { return _allowTargetLock; }
    bool IsTargetLocked() const { return locked_.Get() != nullptr; }
    CameraLookTarget* GetLockedTarget() const { return locked_.Get(); }
    /// Locks on to the active look target nearest the view's centre line, or lets the locked one go. Nothing
    /// when target lock is not allowed.
    void ToggleTargetLock();
    /// Moves the lock to the next active look target in scene order (locks the first when none is locked).
    void CycleTargets();
    /// Moves the lock to the nearest active look target to the right (or left) of the locked one, seen from
    /// the camera; stays when there is none on that side.
    void CycleRight();
    void CycleLeft();

    ///@name Lifecycle
    void Start() override;
    void LateUpdate() override;

private:
    Vector3 FollowPoint() const;
    void Place(float frameTime, bool snap);
    std::vector<CameraLookTarget*> ActiveTargets() const;
    float YawTo(const Vector3& point) const;
    void LockOn(CameraLookTarget* target);
    void CycleSide(float side);

    ///@name Set on the template
    Ref<Transform> _target;
    std::string _targetChildPath;
    /// The orbit's centre, from the followed point.
    Vector3 _pivotOffset{0, 0, 0};
    float _defaultDistance = 6;
    float _yaw = 0;
    float _pitch = 15;
    float _minPitch = -20;
    float _maxPitch = 70;
    /// Per second: how fast the centre closes on the followed point; 0 sticks to it.
    float _followSmoothing = 12;
    /// What the camera is pulled in front of (none by default).
    LayerMask _collisionMask;
    /// Radius of the sphere swept from the centre toward the camera.
    float _collisionRadius = 0.2f;
    /// Per second: how fast the distance eases back out once the way is clear.
    float _easeOutSpeed = 3;
    /// A target that moves further than this in one frame is jumped to.
    float _snapDistance = 10;
    bool _allowTargetLock = true;

    ///@name Run-time state
    Ref<Transform> followed_;
    Ref<CameraLookTarget> locked_;
    Vector3 pivot_;
    Vector3 lastFollowPoint_;
    float currentDistance_ = 0;
    bool placed_ = false;
};

}  // namespace engine
