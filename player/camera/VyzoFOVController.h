#pragma once
// Widens the camera's view and pulls the follow rig back as the bike speeds up, eased. Beyond the bike's max speed
// the distance keeps growing at half the rate while the view stays at its widest reach for the speed.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Camera;
class FollowOrbitCamera;
}  // namespace engine

namespace game {

class BikeController;

class VyzoFOVController : public engine::Component {
    ENGINE_COMPONENT(VyzoFOVController)

public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::FollowOrbitCamera> _cameraRig;
    engine::Ref<BikeController> _bikeController;
    float _minFOV = 60;  ///< degrees
    float _maxFOV = 75;
    float _minDistance = 5;  ///< metres
    float _maxDistance = 7;
    float _smooth = 2;  ///< per second

    float _differenceFOV = 0;
    float _distanceDifference = 0;
};

}  // namespace game
