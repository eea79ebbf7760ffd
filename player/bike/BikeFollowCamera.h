#pragma once
// A plain chase camera for a bike: keeps a fixed world offset from its target, eased, and looks at a point above
// it. It never turns with the bike, so the stick keeps its meaning on screen. The developer scenes that need no
// orbit keep it; the player camera template is the follow-and-orbit rig.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class BikeFollowCamera : public engine::Component {
    ENGINE_COMPONENT(BikeFollowCamera)

public:
    /// Starts at its place behind the target.
    void Start() override;
    /// Follows after the bike has moved for the frame.
    void LateUpdate() override;

private:
    /// Where the camera should be and what it looks at, for the target where it is now.
    void Place(float smoothTime);

    engine::Ref<engine::Transform> _target;
    /// The camera's place relative to the target, in world axes (m).
    engine::Vector3 _offset{0, 3, -7};
    /// The point looked at, relative to the target (m).
    engine::Vector3 _lookOffset{0, 1, 0};
    /// Seconds the camera takes to close most of a gap; 0 sticks to the target.
    float _smoothTime = 0.15f;
    engine::Vector3 _velocity;
};

}  // namespace game
