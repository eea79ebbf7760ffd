/*
 * Start picks one of two registered offsets and adds it to the current local position. The result
 * is relative to where the object was placed, so running it twice would move the object twice.
 */
#include "framework/platform/PositionOffsetByTargetPlatform.h"

#include "engine/core/Transform.h"
#include "sdk/platform/WebPlatform.h"

namespace game {

FW_REGISTER_COMPONENT(PositionOffsetByTargetPlatform, FW_FIELD(_webGLLocalPositionOffset),
                      FW_FIELD(_androidLocalPositionOffset))

void PositionOffsetByTargetPlatform::Start() {
    const bool web = sdk::WebPlatform::GetRuntimePlatform() == sdk::RuntimePlatform::WebGLPlayer;
    engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(transform->GetLocalPosition() +
                                (web ? _webGLLocalPositionOffset : _androidLocalPositionOffset));
}

}  // namespace game
