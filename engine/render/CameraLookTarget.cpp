/*
 * Aims at the object's position plus an offset in world axes, which doesn't turn with the object,
 * and registers both fields.
 */
#include "engine/render/CameraLookTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

FW_REGISTER_COMPONENT(CameraLookTarget, FW_FIELD(_lookOffset), FW_FIELD(_color))

Vector3 CameraLookTarget::GetLookAtPosition() const {
    return GetTransform()->GetPosition() + _lookOffset;
}

bool CameraLookTarget::IsActive() const {
    return IsEnabled() && GetGameObject()->IsActiveInHierarchy();
}

}  // namespace engine
