/*
 * Start replaces the anchored position with the one registered for the running player. Unlike an
 * offset, this ignores where the element stood before, so a field left unset puts it at (0, 0).
 */
#include "framework/platform/RectTransfromPositionByTargetPlatform.h"

#include "sdk/platform/WebPlatform.h"

namespace game {

FW_REGISTER_COMPONENT(RectTransfromPositionByTargetPlatform, FW_FIELD(_webglAnchoredPosition),
                      FW_FIELD(_mobileAnchoredPosition), FW_FIELD(_iOSAnchoredPosition))

void RectTransfromPositionByTargetPlatform::Start() {
    // The cast gives null for an object with a plain transform, which is then left where it is.
    _transform = dynamic_cast<engine::RectTransform*>(GetTransform());
    engine::RectTransform* rect = _transform.Get();
    if (!rect) return;
    switch (sdk::WebPlatform::GetRuntimePlatform()) {
        case sdk::RuntimePlatform::WebGLPlayer:
            rect->SetAnchoredPosition(_webglAnchoredPosition);
            break;
        case sdk::RuntimePlatform::IPhonePlayer:
            rect->SetAnchoredPosition(_iOSAnchoredPosition);
            break;
        case sdk::RuntimePlatform::Android:
            rect->SetAnchoredPosition(_mobileAnchoredPosition);
            break;
    }
}

}  // namespace game
