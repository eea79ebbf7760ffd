/*
 * Works in world positions, so the target and this object may have different parents; without a
 * target the object stays where it is.
 */
#include "modes/levelobjects/CameraFollowTarget.h"

namespace game {

FW_REGISTER_COMPONENT(CameraFollowTarget, FW_FIELD(_playerTarget))

void CameraFollowTarget::Update() {
    const engine::Transform* target = _playerTarget.Get();
    if (!target) return;
    engine::Vector3 position = GetTransform()->GetPosition();
    position.z = target->GetPosition().z;
    GetTransform()->SetPosition(position);
}

}  // namespace game
