/*
 * Each frame, moves the camera's field of view and the rig's distance a fraction of the way
 * towards targets worked out from the bike's speed.
 */
#include "player/camera/VyzoFOVController.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowOrbitCamera.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(VyzoFOVController, FW_FIELD(_camera), FW_FIELD(_cameraRig), FW_FIELD(_bikeController),
                      FW_FIELD(_minFOV), FW_FIELD(_maxFOV), FW_FIELD(_minDistance), FW_FIELD(_maxDistance),
                      FW_FIELD(_smooth))

void VyzoFOVController::Start() {
    // Worked out once, so later changes to the limits do not reach these spans, while _smooth is
    // read every frame.
    _differenceFOV = _maxFOV - _minFOV;
    _distanceDifference = _maxDistance - _minDistance;
}

void VyzoFOVController::Update() {
    const BikeController* bike = _bikeController.Get();
    if (!bike) return;
    const float p = bike->MaxHorizontalSpeedPercentage();
    // Clamping stops a long frame from overshooting: at _smooth 2 a 0.02 s frame gives 0.04, and
    // anything from 0.5 s up lands on the target.
    const float t = engine::Mathf::Clamp01(_smooth * engine::Time::deltaTime());
    if (engine::Camera* camera = _camera.Get()) {
        const float fov = camera->GetFieldOfView();
        camera->SetFieldOfView(fov + (_minFOV + _differenceFOV * p - fov) * t);
    }
    if (engine::FollowOrbitCamera* rig = _cameraRig.Get()) {
        // Past max speed the camera backs off at half the rate, so a boost still reads as faster.
        const float g = p <= 1 ? p : 1 + (p - 1) * 0.5f;
        const float distance = rig->GetDefaultDistance();
        rig->SetDefaultDistance(distance + (_minDistance + _distanceDifference * g - distance) * t);
    }
}

}  // namespace game
