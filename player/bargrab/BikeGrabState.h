#pragma once
// One bike's hold on one bar: how many of its colliders are inside, whether it hangs there, and what the swing
// needs to put back once it lets go.
#include <limits>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "player/bike/BikeController.h"

namespace game {

struct BikeGrabState {
    engine::Ref<BikeController> Bike;
    int OverlapCount = 0;
    bool IsGrabbing = false;
    bool CanRelease = true;
    /// Game time of the last grab start.
    double LastGrabTime = -std::numeric_limits<double>::infinity();

    float InitialVelocityMagnitude = 0;
    float MaxHorizontalSpeedPercentage = 0;
    float RotationDirection = 1;

    engine::Vector3 GrabCenter;
    engine::Vector3 LeftHandGrabPosition;
    engine::Vector3 RightHandGrabPosition;
    engine::Quaternion GrabRotation;

    engine::Tween AlignTween;
    engine::Tween FlipTween;

    engine::Ref<engine::Transform> LeftHand;
    engine::Ref<engine::Transform> RightHand;
    engine::Ref<engine::Transform> LeftHandOriginalParent;
    engine::Ref<engine::Transform> RightHandOriginalParent;

    ///@name The player's camera target, detached for the swing
    engine::Ref<engine::Transform> CameraTarget;
    engine::Ref<engine::Transform> CameraTargetOriginalParent;
    engine::Vector3 CameraTargetLocalPosition;
    engine::Quaternion CameraTargetLocalRotation;
};

}  // namespace game
