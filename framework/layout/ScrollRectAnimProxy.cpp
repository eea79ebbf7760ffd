/*
 * Copies one animatable number into a scroll view in LateUpdate, after the animation has written
 * it.
 */
#include "framework/layout/ScrollRectAnimProxy.h"

#include "engine/core/GameObject.h"

namespace game {

FW_REGISTER_COMPONENT(ScrollRectAnimProxy, FW_FIELD(normalized), FW_FIELD(sr))

void ScrollRectAnimProxy::Awake() {
    // A view set beforehand is kept.
    if (!sr) sr = GetComponent<engine::ScrollRect>();
}

void ScrollRectAnimProxy::LateUpdate() {
    if (engine::ScrollRect* view = sr.Get()) view->SetVerticalNormalizedPosition(normalized);
}

}  // namespace game
