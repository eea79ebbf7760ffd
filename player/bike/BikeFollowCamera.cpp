/*
 * Start and LateUpdate share one placement step: the first passes a zero smoothing time to jump
 * straight to the goal, the second passes the tuned time to ease there, with the damping velocity
 * carried from frame to frame.
 */
#include "player/bike/BikeFollowCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

FW_REGISTER_COMPONENT(BikeFollowCamera, FW_FIELD(_target), FW_FIELD(_offset), FW_FIELD(_lookOffset),
                      FW_FIELD(_smoothTime))

void BikeFollowCamera::Start() {
    Place(0);
}

void BikeFollowCamera::LateUpdate() {
    Place(_smoothTime);
}

void BikeFollowCamera::Place(float smoothTime) {
    const engine::Transform* target = _target.Get();
    if (!target) return;
    engine::Transform* self = GetTransform();
    const engine::Vector3 goal = target->GetPosition() + _offset;
    const engine::Vector3 position =
        smoothTime > 0 ? engine::Vector3::SmoothDamp(self->GetPosition(), goal, _velocity, smoothTime,
                                                     engine::Mathf::Infinity, engine::Time::deltaTime())
                       : goal;
    self->SetPosition(position);
    // Aims after the move, since the look direction depends on the new position.
    self->LookAt(target->GetPosition() + _lookOffset);
}

}  // namespace game
